// --describe: the registry of /Script/ZRIntegrations as JSON, read back field by field.

#include "SandboxDescribe.h"
#include "SandboxTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	using FJson = nlohmann::ordered_json;

	FJson Describe()
	{
		const FSandboxResult Result = RunSandbox({"--describe"});
		EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		return FJson::parse(Result.Out);
	}

	const FJson* FindByName(const FJson& Array, const std::string& Name)
	{
		const auto It = std::find_if(Array.begin(), Array.end(), [&Name](const FJson& Entry)
		                             { return Entry.at("name") == Name; });
		return It == Array.end() ? nullptr : &*It;
	}

	std::vector<std::string> Names(const FJson& Array)
	{
		std::vector<std::string> Result;
		for (const FJson& Entry : Array)
		{
			Result.push_back(Entry.at("name").get<std::string>());
		}
		return Result;
	}

	std::vector<std::string> Keys(const FJson& Object)
	{
		std::vector<std::string> Result;
		for (const auto& [Key, Value] : Object.items())
		{
			Result.push_back(Key);
		}
		return Result;
	}

	bool HasFlag(const FJson& Flags, const std::string& Flag)
	{
		return std::find(Flags.begin(), Flags.end(), Flag) != Flags.end();
	}
}

TEST(ZRSandbox_Describe, PrintsThePackageAsIndentedJsonSortedByName)
{
	const FSandboxResult Result = RunSandbox({"--describe"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Out.rfind("{\n  \"package\"", 0), 0u) << "two-space indentation, package first:\n"
	                                                       << Result.Out.substr(0, 80);

	const FJson Registry = FJson::parse(Result.Out);
	EXPECT_EQ(Keys(Registry), (std::vector<std::string>{"package", "classes", "enums"}));
	EXPECT_EQ(Registry.at("package"), "/Script/ZRIntegrations");
	const std::vector<std::string> ClassNames = Names(Registry.at("classes"));
	EXPECT_TRUE(std::is_sorted(ClassNames.begin(), ClassNames.end())) << "classes sorted by name";
	const std::vector<std::string> EnumNames = Names(Registry.at("enums"));
	EXPECT_TRUE(std::is_sorted(EnumNames.begin(), EnumNames.end())) << "enums sorted by name";
	for (const FJson& Class : Registry.at("classes"))
	{
		EXPECT_EQ(Keys(Class), (std::vector<std::string>{"name", "super", "flags", "metadata", "properties"})) << Class.at("name");
		for (const FJson& Property : Class.at("properties"))
		{
			EXPECT_EQ(Keys(Property), (std::vector<std::string>{"name", "type", "flags", "metadata", "default"})) << Class.at("name") << "." << Property.at("name");
		}
	}
}

TEST(ZRSandbox_Describe, DescribesTheGameplayTagConsideration)
{
	const FJson Registry = Describe();
	const FJson* Class = FindByName(Registry.at("classes"), "ZRGameplayTagConsideration");
	ASSERT_NE(Class, nullptr) << "registered without its U prefix";
	EXPECT_EQ(Class->at("super"), "ZRConsideration");
	EXPECT_TRUE(HasFlag(Class->at("flags"), "Native"));
	EXPECT_EQ(Class->at("metadata").value("IsBlueprintBase", ""), "true") << "Blueprintable";
	EXPECT_EQ(Class->at("metadata").value("BlueprintType", ""), "true");

	const FJson& Properties = Class->at("properties");
	ASSERT_EQ(Names(Properties), (std::vector<std::string>{"Tags", "bRequireAll", "bInvert", "AbilitySystem"})) << "own properties in declaration order";

	struct FExpected
	{
		const char* Type;
		const char* Default;
	};
	const FExpected Expected[] = {
	    {"FGameplayTagContainer", "(GameplayTags=())"},
	    {"bool", "True"},
	    {"bool", "False"},
	};
	for (size_t Index = 0; Index < std::size(Expected); ++Index)
	{
		const FJson& Setting = Properties[Index];
		SCOPED_TRACE(Setting.at("name").get<std::string>());
		EXPECT_EQ(Setting.at("type"), Expected[Index].Type);
		EXPECT_EQ(Setting.at("default"), Expected[Index].Default) << "exported from the class default object";
		EXPECT_TRUE(HasFlag(Setting.at("flags"), "Edit"));
		EXPECT_TRUE(HasFlag(Setting.at("flags"), "BlueprintVisible"));
		EXPECT_FALSE(HasFlag(Setting.at("flags"), "CPF_Edit")) << "flag names carry no prefix";
		EXPECT_EQ(Setting.at("metadata").value("Category", ""), "Zandril|GAS");
		EXPECT_FALSE(Setting.at("metadata").value("ToolTip", "").empty());
	}

	const FJson& AbilitySystem = Properties[3];
	EXPECT_EQ(AbilitySystem.at("type"), "TObjectPtr<UAbilitySystemComponent>");
	EXPECT_EQ(AbilitySystem.at("default"), "None");
	EXPECT_TRUE(HasFlag(AbilitySystem.at("flags"), "Transient"));
	EXPECT_FALSE(HasFlag(AbilitySystem.at("flags"), "Edit")) << "a cached service is not a designer setting";
	EXPECT_FALSE(HasFlag(AbilitySystem.at("flags"), "BlueprintVisible"));
}

// ZRIntegrations' enums arrive with the influence-map consideration; the test types carry one now.
TEST(ZRSandbox_Describe, DescribesEnumeratorsAsTheEnumRegistersThem)
{
	ASSERT_TRUE(LoadSandboxModules());
	const FJson Registry = DescribePackage("/Script/ZRTestTypes");
	const FJson* Enum = FindByName(Registry.at("enums"), "EZRProbeMode");
	ASSERT_NE(Enum, nullptr) << "enums keep their E prefix";
	const FJson& Enumerators = Enum->at("enumerators");
	ASSERT_EQ(Names(Enumerators), (std::vector<std::string>{"EZRProbeMode::First", "EZRProbeMode::Second"}));
	EXPECT_EQ(Enumerators[0].at("value"), 0);
	EXPECT_EQ(Enumerators[1].at("value"), 4);
	EXPECT_EQ(Enumerators[1].at("metadata").value("ToolTip", ""), "Overrides the comment");
	EXPECT_EQ(Enum->at("metadata").value("BlueprintType", ""), "true");
}

// --describe: the registry of /Script/ZRIntegrations (or of every package, or of one by name) as
// JSON, read back field by field, with the names a scenario may use.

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

	// The default --describe run, parsed. The check is an EXPECT because gtest's ASSERT macros
	// return without a value and so need a void function. If the output is not JSON, parse throws,
	// which fails the calling test as well.
	FJson Describe()
	{
		const FSandboxResult Result = RunSandbox({"--describe"});
		EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		return FJson::parse(Result.Out);
	}

	// The first entry with that name, or null. The pointer leads into Array, so the parsed
	// document must outlive it; callers here keep it in a local.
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

	// The keys in the order they were printed: ordered_json keeps insertion order, where plain
	// nlohmann::json would sort them. Comparing the result with a vector therefore checks which
	// fields exist and where they stand, and allows no extra one.
	std::vector<std::string> Keys(const FJson& Object)
	{
		std::vector<std::string> Result;
		for (const auto& [Key, Value] : Object.items())
		{
			Result.push_back(Key);
		}
		return Result;
	}

	// Compares whole entries, so "Edit" does not match "CPF_Edit"; the tag consideration's test
	// relies on that to tell bare names from prefixed ones.
	bool HasFlag(const FJson& Flags, const std::string& Flag)
	{
		return std::find(Flags.begin(), Flags.end(), Flag) != Flags.end();
	}
}

TEST(ZRSandbox_Describe, PrintsThePackageAsIndentedJsonSortedByName)
{
	// Runs the command itself instead of calling Describe, because parsing would lose the
	// indentation that is checked first. rfind with position 0 is a starts-with test.
	const FSandboxResult Result = RunSandbox({"--describe"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Out.rfind("{\n  \"package\"", 0), 0u) << "two-space indentation, package first:\n"
	                                                       << Result.Out.substr(0, 80);

	const FJson Registry = FJson::parse(Result.Out);
	EXPECT_EQ(Keys(Registry), (std::vector<std::string>{"package", "classes", "enums", "sandbox"}));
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
			// The field choices is optional and comes last: a property that has it shows six keys,
			// one without it five, in this order.
			std::vector<std::string> Expected{"name", "type", "flags", "metadata", "default"};
			if (Property.contains("choices"))
			{
				Expected.emplace_back("choices");
			}
			EXPECT_EQ(Keys(Property), Expected) << Class.at("name") << "." << Property.at("name");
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
	// value() gives the empty text when the key is missing, so a lost metadata entry shows up as a
	// failed comparison and not as an exception.
	EXPECT_EQ(Class->at("metadata").value("IsBlueprintBase", ""), "true") << "Blueprintable";
	EXPECT_EQ(Class->at("metadata").value("BlueprintType", ""), "true");

	const FJson& Properties = Class->at("properties");
	// This has to stop the test on failure: the code below indexes up to 3, and operator[] on a
	// const JSON array does no range check.
	ASSERT_EQ(Names(Properties), (std::vector<std::string>{"Tags", "bRequireAll", "bInvert", "AbilitySystem"})) << "own properties in declaration order";

	struct FExpected
	{
		const char* Type;
		const char* Default;
	};
	// Rows match Properties by position: 0 is Tags, 1 is bRequireAll, 2 is bInvert. AbilitySystem
	// at 3 has no row, since it must lack the very flags the loop asks for, and is checked
	// afterwards. An empty tag container is exported with its inner field, not as empty text.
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
	// DescribePackage is called directly here, without the command line the other tests go
	// through, so this test loads the modules first.
	ASSERT_TRUE(LoadSandboxModules());
	const FJson Registry = DescribePackage("/Script/ZRTestTypes");
	const FJson* Enum = FindByName(Registry.at("enums"), "EZRProbeMode");
	ASSERT_NE(Enum, nullptr) << "enums keep their E prefix";
	const FJson& Enumerators = Enum->at("enumerators");
	ASSERT_EQ(Names(Enumerators), (std::vector<std::string>{"EZRProbeMode::First", "EZRProbeMode::Second"}));
	EXPECT_EQ(Enumerators[0].at("value"), 0);
	// 4 at index 1: the number is the enumerator's own value, not its place in the list.
	EXPECT_EQ(Enumerators[1].at("value"), 4);
	EXPECT_EQ(Enumerators[1].at("metadata").value("ToolTip", ""), "Overrides the comment");
	EXPECT_EQ(Enum->at("metadata").value("BlueprintType", ""), "true");
}

// The table's choices are compared as whole vectors, so order counts as well as content, and a
// setting without the field reads as an empty list and fails. The ability and attribute lists are
// only searched for certain names, so further classes or attributes do not break the test.
TEST(ZRSandbox_Describe, SettingsThatTakeOneOfAListNameTheirChoices)
{
	const FJson Registry = Describe();
	struct FCase
	{
		const char* Class;
		const char* Setting;
		std::vector<std::string> Choices;
	};
	const FCase Cases[] = {
	    {"ZRInfluenceMapConsideration", "SearchCondition", {"EqualTo", "GreaterThan", "LessThan", "NotEqualTo", "GreaterThanOrEqualTo", "LessThanOrEqualTo"}},
	    {"ZRInfluenceMapConsideration", "SearchMode", {"FirstMatch", "HighestValue", "LowestValue"}},
	    // Hidden enumerators (None, MIN, MAX) are no choice.
	    {"ZRClaimSmartObjectAction", "ClaimPriority", {"Low", "BelowNormal", "Normal", "AboveNormal", "High"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Class) + "." + Case.Setting);
		const FJson* Class = FindByName(Registry.at("classes"), Case.Class);
		ASSERT_NE(Class, nullptr);
		const FJson* Setting = FindByName(Class->at("properties"), Case.Setting);
		ASSERT_NE(Setting, nullptr);
		EXPECT_EQ(Setting->value("choices", std::vector<std::string>{}), Case.Choices);
	}

	const FJson& AbilityClass = *FindByName(FindByName(Registry.at("classes"), "ZRActivateAbilityAction")->at("properties"), "AbilityClass");
	const std::vector<std::string> Abilities = AbilityClass.value("choices", std::vector<std::string>{});
	// front() needs a non-empty vector, and a missing choices field gives an empty one, so a
	// failure must end the test here.
	ASSERT_FALSE(Abilities.empty());
	EXPECT_EQ(Abilities.front(), "None") << "a class setting may be cleared";
	EXPECT_NE(std::find(Abilities.begin(), Abilities.end(), "ZRHealAbility"), Abilities.end()) << "the test types' abilities too";
	const FJson& Attribute = *FindByName(FindByName(Registry.at("classes"), "ZRGameplayAttributeConsideration")->at("properties"), "Attribute");
	const std::vector<std::string> Attributes = Attribute.value("choices", std::vector<std::string>{});
	// A choice joins set and attribute with a dot, while the sandbox section lists attributes
	// under their set's name.
	EXPECT_NE(std::find(Attributes.begin(), Attributes.end(), "ZRSandboxAttributeSet.Health"), Attributes.end());
	const FJson* Tags = FindByName(FindByName(Registry.at("classes"), "ZRGameplayTagConsideration")->at("properties"), "Tags");
	EXPECT_FALSE(Tags->contains("choices")) << "tags are free text";
}

TEST(ZRSandbox_Describe, NamesEverythingAScenarioMayUse)
{
	// Copied by value: at() refers into the temporary that Describe returns, which is gone at the
	// end of this line.
	const FJson Sandbox = Describe().at("sandbox");
	EXPECT_EQ(Keys(Sandbox), (std::vector<std::string>{"actorClasses", "actionClasses", "considerationClasses", "deactivations", "abilityClasses", "attributeSets", "blackboardKeyTypes", "behaviorDefinitionClasses"}));
	struct FCase
	{
		const char* List;
		const char* Name;
	};
	const FCase Cases[] = {
	    {"actorClasses", "Actor"},
	    {"actorClasses", "Pawn"},
	    {"actionClasses", "ZRActivateAbilityAction"},
	    {"actionClasses", "ZRMoveToKeyAction"},
	    {"considerationClasses", "ZRInfluenceMapConsideration"},
	    {"considerationClasses", "ZRFixedConsideration"},
	    {"deactivations", "InsideFinished"},
	    {"deactivations", "EndOfFrame"},
	    {"abilityClasses", "ZRHealAbility"},
	    {"blackboardKeyTypes", "Vector"},
	    {"blackboardKeyTypes", "SOClaimHandle"},
	    {"behaviorDefinitionClasses", "ZRSandboxBehaviorDefinition"},
	    {"behaviorDefinitionClasses", "GameplayBehaviorSmartObjectBehaviorDefinition"},
	};
	for (const FCase& Case : Cases)
	{
		// This local hides the helper function Names inside the loop. The lists hold plain
		// strings, not objects with a name, so FindByName does not fit them.
		const std::vector<std::string> Names = Sandbox.at(Case.List).get<std::vector<std::string>>();
		EXPECT_NE(std::find(Names.begin(), Names.end(), Case.Name), Names.end()) << Case.Name << " in " << Case.List;
	}
	const std::vector<std::string> Actions = Sandbox.at("actionClasses").get<std::vector<std::string>>();
	EXPECT_EQ(std::find(Actions.begin(), Actions.end(), "ZRAction"), Actions.end()) << "abstract classes cannot be named";
	// attributeSets is an object from set name to attribute names, unlike the lists above. The
	// comparison also fixes the order of the attributes.
	EXPECT_EQ(Sandbox.at("attributeSets").at("ZRSandboxAttributeSet"), (std::vector<std::string>{"Health", "MaxHealth", "Mana"}));
}

TEST(ZRSandbox_Describe, AllDescribesEveryPackage)
{
	for (const std::vector<std::string>& Args : {std::vector<std::string>{"--describe", "all"}, std::vector<std::string>{"--describe=all"}})
	{
		const FSandboxResult Result = RunSandbox(Args);
		ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
		const FJson Registry = FJson::parse(Result.Out);
		EXPECT_EQ(Keys(Registry), (std::vector<std::string>{"packages", "sandbox"}));
		std::vector<std::string> Packages;
		for (const FJson& Package : Registry.at("packages"))
		{
			Packages.push_back(Package.at("package").get<std::string>());
		}
		// The order is by character code: "/Script/ZRIntegrations" stands before
		// "/Script/Zandril", as 'R' (82) is less than 'a' (97).
		EXPECT_TRUE(std::is_sorted(Packages.begin(), Packages.end()));
		for (const char* Expected : {"/Script/Engine", "/Script/ZRIntegrations", "/Script/ZRSandboxTypes", "/Script/Zandril", "/Script/ZandrilInfluenceMaps"})
		{
			EXPECT_NE(std::find(Packages.begin(), Packages.end(), Expected), Packages.end()) << Expected;
		}
		// Packages was filled in the array's order, so a position in it is also the index into the
		// JSON array. If the name is missing, the position equals the size and at() throws instead
		// of reading past the end.
		const FJson& InfluenceMaps = Registry.at("packages").at(static_cast<size_t>(std::find(Packages.begin(), Packages.end(), "/Script/ZandrilInfluenceMaps") - Packages.begin()));
		EXPECT_NE(FindByName(InfluenceMaps.at("enums"), "ESearchCondition"), nullptr) << "the framework's enums";
	}
}

TEST(ZRSandbox_Describe, OnePackageByName)
{
	// The short name and the full path must print the same text. A single package comes without
	// the sandbox section that the default and "all" print.
	const FSandboxResult Short = RunSandbox({"--describe", "ZRSandboxTypes"});
	const FSandboxResult Full = RunSandbox({"--describe=/Script/ZRSandboxTypes"});
	ASSERT_EQ(Short.Exit, ESandboxExit::Success) << Short.Err;
	EXPECT_EQ(Short.Out, Full.Out);
	const FJson Registry = FJson::parse(Short.Out);
	EXPECT_EQ(Keys(Registry), (std::vector<std::string>{"package", "classes", "enums"}));
	EXPECT_EQ(Registry.at("package"), "/Script/ZRSandboxTypes");
	EXPECT_NE(FindByName(Registry.at("classes"), "ZRMoveToKeyAction"), nullptr);
}

TEST(ZRSandbox_Describe, UnknownPackageListsThePackages)
{
	// The misspelling is deliberate: two letters of ZRSandboxTypes are swapped, and the error must
	// list the real name. Standard output stays empty, so a refused call leaves no partial JSON.
	const FSandboxResult Result = RunSandbox({"--describe", "ZRSandboxTyeps"});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Out, "");
	EXPECT_NE(Result.Err.find("no package or class is named 'ZRSandboxTyeps'"), std::string::npos) << Result.Err;
	EXPECT_NE(Result.Err.find("/Script/ZRSandboxTypes"), std::string::npos) << Result.Err;
}

namespace
{
	// Shared by the tests below. It sets Duration and CostAmount but not CooldownDuration, so that
	// one can be read as inherited. Some tests patch the class and the actor's use of it by JSON
	// path, so moving either means changing those patches.
	constexpr const char* ScenarioWithAClass = R"({"frames": 1,
		"abilityClasses": {"Firebolt": {"parent": "ZRTimedAbility", "Duration": 0.3, "CostAmount": 15}},
		"actors": [{"name": "Mage", "abilitySystem": {"abilities": [{"class": "Firebolt"}]}}]})";
}

TEST(ZRSandbox_Describe, ANamedScenariosClassIsDescribedInItsOwnPackage)
{
	const std::string Path = WriteTempFile("firebolt.json", ScenarioWithAClass);
	const FSandboxResult Result = RunSandbox({Path, "--describe", "/Game/Firebolt"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const FJson Registry = FJson::parse(Result.Out);
	EXPECT_EQ(Registry.at("package"), "/Game/Firebolt");
	ASSERT_EQ(Names(Registry.at("classes")), std::vector<std::string>{"Firebolt"});
	const FJson& Class = Registry.at("classes").at(0);
	EXPECT_EQ(Class.at("super"), "ZRTimedAbility");
	EXPECT_EQ(Class.at("flags"), FJson::array({"CompiledFromBlueprint"})) << "not native, not abstract";
	EXPECT_EQ(Class.at("properties"), FJson::array()) << "no properties of its own";
	// Defaults are exported as text, so the scenario's 15 comes back as "15.0". Two ordered_json
	// objects are equal only with their keys in the same order, here Duration before CostAmount.
	EXPECT_EQ(Class.at("defaults"), FJson::parse(R"({"Duration": "0.3", "CostAmount": "15.0"})")) << "what its default object holds otherwise than its parent's";

	const FJson Sandbox = FJson::parse(RunSandbox({Path, "--describe"}).Out).at("sandbox");
	const std::vector<std::string> Abilities = Sandbox.at("abilityClasses").get<std::vector<std::string>>();
	EXPECT_NE(std::find(Abilities.begin(), Abilities.end(), "Firebolt"), Abilities.end()) << "a name a setting may use";
	const FJson All = FJson::parse(RunSandbox({Path, "--describe=all"}).Out);
	// Packages carry their name under "package", not "name", so FindByName cannot search them.
	EXPECT_NE(std::find_if(All.at("packages").begin(), All.at("packages").end(), [](const FJson& Package)
	                       { return Package.at("package") == "/Game/Firebolt"; }),
	          All.at("packages").end());
}

TEST(ZRSandbox_Describe, AScenariosPackageIsUnknownWithoutTheScenario)
{
	const FSandboxResult Result = RunSandbox({"--describe", "/Game/Firebolt"});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_NE(Result.Err.find("no package or class is named '/Game/Firebolt'"), std::string::npos) << Result.Err;
	EXPECT_NE(Result.Err.find("a scenario's own classes are there when the command line names the scenario"), std::string::npos) << Result.Err;
}

TEST(ZRSandbox_Describe, AScenarioThatDoesNotLoadDescribesNothing)
{
	// The patch changes the parent alone; unpatched, the same scenario loads in the other tests.
	// The file name given here is part of the expected error, followed by the JSON path of the
	// wrong value and the reason.
	const std::string Path = WriteTempFile("bad-parent.json", PatchScenario(ScenarioWithAClass, R"([{"op": "replace", "path": "/abilityClasses/Firebolt/parent", "value": "ZRPlaceholderAction"}])"));
	const FSandboxResult Result = RunSandbox({Path, "--describe", "/Game/Firebolt"});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Out, "");
	EXPECT_NE(Result.Err.find("bad-parent.json: /abilityClasses/Firebolt/parent: class 'ZRPlaceholderAction' is not a GameplayAbility"), std::string::npos) << Result.Err;
}

namespace
{
	// A class described alone lists "settings", where a package's classes list "properties". A
	// missing name gives a null JSON, static so that the returned reference stays valid: is_null()
	// on it tells absence, while value() on it throws and fails the test. A found entry refers
	// into Class, so do not pass a temporary.
	const FJson& SettingNamed(const FJson& Class, const std::string& Name)
	{
		static const FJson None;
		const FJson* Found = FindByName(Class.at("settings"), Name);
		return Found ? *Found : None;
	}
}

TEST(ZRSandbox_Describe, OneClassByNameOrPathWithEverySettingItTakes)
{
	const FSandboxResult Short = RunSandbox({"--describe", "ZRTimedAbility"});
	const FSandboxResult Full = RunSandbox({"--describe=/Script/ZRSandboxTypes.ZRTimedAbility"});
	ASSERT_EQ(Short.Exit, ESandboxExit::Success) << Short.Err;
	EXPECT_EQ(Short.Out, Full.Out);
	const FJson Class = FJson::parse(Short.Out);
	EXPECT_EQ(Keys(Class), (std::vector<std::string>{"class", "path", "superClasses", "flags", "metadata", "settings"}));
	// Nearest parent first, without the class itself.
	EXPECT_EQ(Class.at("superClasses"), FJson::parse(R"(["ZRSandboxAbility", "GameplayAbility", "Object"])"));
	// Inherited settings are there, with the class that declares them and their default here.
	EXPECT_EQ(SettingNamed(Class, "Duration").value("declaredIn", ""), "ZRSandboxAbility");
	EXPECT_EQ(SettingNamed(Class, "ActivationOwnedTags").value("declaredIn", ""), "GameplayAbility");
	for (const FJson& Setting : Class.at("settings"))
	{
		EXPECT_TRUE(Setting.contains("default")) << Setting.dump();
		EXPECT_TRUE(HasFlag(Setting.at("flags"), "Edit")) << Setting.dump();
	}
	// What the action keeps for itself while it runs is no setting.
	const FJson Action = FJson::parse(RunSandbox({"--describe", "ZRActivateAbilityAction"}).Out);
	EXPECT_TRUE(SettingNamed(Action, "AbilitySystem").is_null()) << Action.dump(2);
	EXPECT_FALSE(SettingNamed(Action, "AbilityClass").is_null());
}

// The scenario sets Duration, so 0.3 shows both as the setting's default and under "defaults". It
// leaves CooldownDuration alone, so that setting shows the parent's 1.0 and is absent from
// "defaults". A new default in the parent changes the expected 1.0.
TEST(ZRSandbox_Describe, AScenariosClassShowsItsOwnAndItsInheritedDefaults)
{
	const std::string Path = WriteTempFile("firebolt.json", ScenarioWithAClass);
	const FSandboxResult Result = RunSandbox({Path, "--describe", "Firebolt"});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	const FJson Class = FJson::parse(Result.Out);
	EXPECT_EQ(Class.at("path"), "/Game/Firebolt.Firebolt");
	EXPECT_EQ(SettingNamed(Class, "Duration").value("default", ""), "0.3") << "its own";
	EXPECT_EQ(SettingNamed(Class, "CooldownDuration").value("default", ""), "1.0") << "its parent's";
	EXPECT_EQ(Class.at("defaults"), FJson::parse(R"({"Duration": "0.3", "CostAmount": "15.0"})"));
}

TEST(ZRSandbox_Describe, ANameOfBothAPackageAndAClassIsRefusedWithBoth)
{
	// Moving the key renames the class from Firebolt to ZRSandboxTypes, the short name of a real
	// package. The actor's ability is renamed in the same patch, because it would otherwise still
	// name Firebolt, which the scenario no longer defines.
	const std::string Path = WriteTempFile("same-name.json", PatchScenario(ScenarioWithAClass, R"([
		{"op": "move", "from": "/abilityClasses/Firebolt", "path": "/abilityClasses/ZRSandboxTypes"},
		{"op": "replace", "path": "/actors/0/abilitySystem/abilities/0/class", "value": "ZRSandboxTypes"}])"));
	const FSandboxResult Result = RunSandbox({Path, "--describe", "ZRSandboxTypes"});
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Out, "");
	EXPECT_NE(Result.Err.find("'ZRSandboxTypes' names both the package /Script/ZRSandboxTypes and the class /Game/ZRSandboxTypes.ZRSandboxTypes"), std::string::npos) << Result.Err;
	// Only the short name is ambiguous. With a full path the same scenario succeeds, which also
	// shows that the clash does not keep it from loading.
	EXPECT_EQ(RunSandbox({Path, "--describe", "/Script/ZRSandboxTypes"}).Exit, ESandboxExit::Success) << "the package by its path";
	EXPECT_EQ(RunSandbox({Path, "--describe", "/Game/ZRSandboxTypes.ZRSandboxTypes"}).Exit, ESandboxExit::Success) << "the class by its path";
}

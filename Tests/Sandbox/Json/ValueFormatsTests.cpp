// The README's table of setting values: every type a designer setting of a registered class has is
// in it, each example there imports into a class that has that setting, and a tag query of the
// README's means what the README says.

#include "GameplayTagContainer.h"
#include "SandboxApp.h"
#include "SandboxJson.h"
#include "SandboxSettings.h"
#include "SandboxTestSupport.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "ZRClaimSmartObjectAction.h"
#include "ZRInfluenceMapTemplate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	/** The README's part on setting values: from its heading to the next. */
	std::string ValuesSection()
	{
		const std::string Readme = ReadTextFile(ZR_SANDBOX_README);
		const size_t Start = Readme.find("## Setting values");
		// When no further heading follows, the inner find gives npos; the length is then larger
		// than what is left, and substr stops at the end of the text. A missing heading gives an
		// empty string, which the row test asserts against.
		return Start == std::string::npos ? std::string() : Readme.substr(Start, Readme.find("\n## ", Start + 1) - Start);
	}

	/** The first column the table gives the property's type under. */
	std::string RowOf(const FProperty& Property)
	{
		// An array is named before its element type can matter, so arrays of tags and arrays of
		// numbers share one row.
		if (CastField<FArrayProperty>(&Property))
		{
			return "TArray<...>";
		}
		if (CastField<FEnumProperty>(&Property))
		{
			return "enum";
		}
		// Has to come before the object check: a class property is itself an object property, and
		// would otherwise be filed under "object reference".
		if (CastField<FClassProperty>(&Property))
		{
			return "TSubclassOf<...>";
		}
		if (CastField<FObjectPropertyBase>(&Property))
		{
			return "object reference";
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(&Property))
		{
			// GetName leaves out the F of the C++ name, so it is put back before the comparison.
			// Three structs have a row of their own; the others share "struct".
			const std::string Name = "F" + Struct->Struct->GetName().ToStdString();
			return Name == "FGameplayTagContainer" || Name == "FGameplayTagQuery" || Name == "FGameplayAttribute" ? Name : "struct";
		}
		// What is left goes by its C++ type as the property spells it.
		return Property.GetCPPType().ToStdString();
	}

	/** Each example of the table's third column: `"Setting": value`. */
	std::vector<nlohmann::json> Examples(const std::string& Section)
	{
		std::vector<nlohmann::json> Result;
		std::istringstream Lines(Section);
		for (std::string Line; std::getline(Lines, Line);)
		{
			// The last cell that opens with a backtick. In a line such as | `int32` | number |
			// `"A": 3` | that is position 19, the third column.
			const size_t Last = Line.rfind("| `");
			// Skips lines that do not start with a code cell, and lines where the first cell is
			// the only one (Last is 0).
			if (Line.rfind("| `", 0) != 0 || Last == 0 || Last == std::string::npos)
			{
				continue;
			}
			// Three characters are skipped for the cell's opening. In the line above the text
			// starts at 22 and the closing backtick is at 28, so 28 - 19 - 3 = 6 characters
			// remain: "A": 3.
			const std::string Cell = Line.substr(Last + 3, Line.rfind("` |") - Last - 3);
			// The braces make the bare pair a JSON object with one member. A cell that is not
			// valid JSON throws and so fails the test.
			Result.push_back(nlohmann::json::parse("{" + Cell + "}"));
		}
		return Result;
	}

	// Takes the first class in ConcreteClasses's order that has the name as a designer setting. A
	// property of that name which is no designer setting does not end the search; nullptr means no
	// class has it.
	UClass* ClassWithSetting(const std::string& Name)
	{
		for (const UClass* Class : SandboxSettings::ConcreteClasses(UObject::StaticClass()))
		{
			const FProperty* Property = Class->FindPropertyByName(FName(Name.c_str()));
			if (Property && SandboxSettings::IsDesignerSetting(*Property))
			{
				return const_cast<UClass*>(Class);
			}
		}
		return nullptr;
	}
}

TEST(ZRSandbox_ValueFormats, TheReadmeHasARowForEveryTypeOfSetting)
{
	ASSERT_TRUE(LoadSandboxModules());
	const std::string Section = ValuesSection();
	// Tells a renamed heading apart from missing rows: with an empty section, each type would be
	// reported as lacking.
	ASSERT_FALSE(Section.empty());
	// Collected over all classes, so that one run names every gap, sorted, instead of stopping at
	// the first.
	std::set<std::string> Missing;
	for (const UClass* Class : SandboxSettings::ConcreteClasses(UObject::StaticClass()))
	{
		for (const FProperty* Property : Class->GetOwnProperties())
		{
			if (SandboxSettings::IsDesignerSetting(*Property) && Section.find("| `" + RowOf(*Property) + "` |") == std::string::npos)
			{
				Missing.insert(RowOf(*Property) + " (" + Class->GetName().ToStdString() + "." + Property->GetName().ToStdString() + ")");
			}
		}
	}
	EXPECT_TRUE(Missing.empty()) << "types the README's table of setting values lacks: " << testing::PrintToString(Missing);
}

TEST(ZRSandbox_ValueFormats, EachExampleImports)
{
	ASSERT_TRUE(LoadSandboxModules());
	// The object-reference example names a template a scenario would declare.
	UZRInfluenceMapTemplate* Crowd = NewObject<UZRInfluenceMapTemplate>(GetTransientPackage(), FName("Crowd"));
	const std::vector<nlohmann::json> Rows = Examples(ValuesSection());
	// Guards the loop below, which would pass without testing anything if the table's layout
	// changed and Examples skipped its rows.
	EXPECT_GE(Rows.size(), 14u);
	for (const nlohmann::json& Example : Rows)
	{
		SCOPED_TRACE(Example.dump());
		// Only the first key is looked up below, so a cell must hold exactly one setting.
		ASSERT_EQ(Example.size(), 1u);
		UClass* Class = ClassWithSetting(Example.begin().key());
		ASSERT_NE(Class, nullptr) << "no registered class has the setting";
		UObject* Object = NewObject<UObject>(GetTransientPackage(), Class);
		// The check is that the import does not throw; the value that ends up in the object is not
		// compared.
		EXPECT_NO_THROW(SandboxSettings::Apply(Object, FSandboxJson(Example, "")));
		Object->MarkAsGarbage();
	}
	// Marked only after the loop, because the object-reference example needs to find it by name
	// while it is applied.
	Crowd->MarkAsGarbage();
	CollectGarbage();
}

TEST(ZRSandbox_ValueFormats, TheTagQueryExampleMeansWhatItSays)
{
	ASSERT_TRUE(LoadSandboxModules());
	// "all of (all of Seat.Bench) and (none of Seat.Broken)"
	const std::string Dictionary = R"("TagDictionary": [{"TagName": "Seat.Bench"}, {"TagName": "Seat.Broken"}])";
	const std::string Stream = R"("QueryTokenStream": [0, 1, 5, 2, 2, 1, 0, 3, 1, 1])";
	const std::string Readme = ReadTextFile(ZR_SANDBOX_README);
	// Both strings are searched for character by character, spaces included, and then parsed
	// below, so what is imported is exactly what the README prints.
	ASSERT_NE(Readme.find(Dictionary), std::string::npos) << "the README writes it as here";
	ASSERT_NE(Readme.find(Stream), std::string::npos) << "the README writes it as here";
	UZRClaimSmartObjectAction* Action = NewObject<UZRClaimSmartObjectAction>(GetTransientPackage());
	const nlohmann::json Settings = nlohmann::json::parse("{\"ActivityRequirements\": {" + Dictionary + ", " + Stream + "}}");
	ASSERT_NO_THROW(SandboxSettings::Apply(Action, FSandboxJson(Settings, "")));
	// A copy, so that the query can still be asked after the action that held it has been
	// collected.
	const FGameplayTagQuery Query = Action->ActivityRequirements;
	Action->MarkAsGarbage();
	CollectGarbage();
	const FGameplayTag Bench = FGameplayTag::RequestGameplayTag(FName("Seat.Bench"));
	const FGameplayTag Broken = FGameplayTag::RequestGameplayTag(FName("Seat.Broken"));
	// The three checks cover both halves of the query: the bench alone matches, the broken tag
	// beside it breaks "none of", and an empty container fails "all of".
	EXPECT_TRUE(Query.Matches(FGameplayTagContainer(Bench)));
	FGameplayTagContainer Both(Bench);
	Both.AddTag(Broken);
	EXPECT_FALSE(Query.Matches(Both));
	EXPECT_FALSE(Query.Matches(FGameplayTagContainer()));
}

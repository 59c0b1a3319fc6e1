// How scenario values become the registry's import text, and which properties count as settings.

#include "SandboxSettings.h"
#include "UObject/UnrealType.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace
{
	// One row of the value table. A row's inner braces fill the base with the case's name, and the
	// two strings after them fill Json and ExpectedText in that order, so swapping these fields
	// would swap input and result without a compile error.
	struct FImportTextCase : TZRNamedCase<FImportTextCase>
	{
		// Parsed as JSON, so a string value has to bring its own quotes along, inside the raw
		// literal.
		const char* Json;
		const char* ExpectedText;
	};

	class ZRSandbox_SettingText : public testing::TestWithParam<FImportTextCase>
	{
	};

	struct FEditableCase : TZRNamedCase<FEditableCase>
	{
		EPropertyFlags Flags;
		bool bExpectedSetting;
	};

	class ZRSandbox_DesignerSetting : public testing::TestWithParam<FEditableCase>
	{
	};
}

TEST_P(ZRSandbox_SettingText, BecomesImportText)
{
	const FImportTextCase& Case = GetParam();
	// ToStdString puts a std::string on the left, so the comparison with the char pointer is by
	// content and not by address.
	EXPECT_EQ(SandboxSettings::ToImportText(nlohmann::json::parse(Case.Json)).ToStdString(), Case.ExpectedText) << Case.Json;
}

// An empty list item is quoted as well, since bare it would leave nothing between two commas.
// Spelling does not depend on depth: true becomes True both alone and inside a nested list.
INSTANTIATE_TEST_SUITE_P(Values, ZRSandbox_SettingText,
                         testing::Values(
                             // A string on its own is the import text as written, spaces and all.
                             FImportTextCase{{"Tag"}, R"("Status.Stunned")", "Status.Stunned"},
                             FImportTextCase{{"StringWithASpace"}, R"("a b")", "a b"},
                             FImportTextCase{{"True"}, "true", "True"},
                             FImportTextCase{{"False"}, "false", "False"},
                             FImportTextCase{{"Integer"}, "3", "3"},
                             FImportTextCase{{"NegativeInteger"}, "-2", "-2"},
                             FImportTextCase{{"Fraction"}, "0.1", "0.1"},
                             FImportTextCase{{"Null"}, "null", "None"},
                             FImportTextCase{{"EmptyList"}, "[]", "()"},
                             FImportTextCase{{"ListOfTags"}, R"(["State.Alert", "Status.Stunned"])", "(State.Alert,Status.Stunned)"},
                             // Inside a list, an item holding a delimiter is quoted so that it stays one item.
                             FImportTextCase{{"ListItemsWithDelimiters"}, R"(["a b", "c,d", "", "say \"hi\""])", R"(("a b","c,d","","say \"hi\""))"},
                             FImportTextCase{{"NestedLists"}, "[[1, 2], [true]]", "((1,2),(True))"},
                             FImportTextCase{{"Object"}, R"({"AttributeName": "Health", "Value": 0.5})", "(AttributeName=Health,Value=0.5)"}),
                         FZRCaseName());

TEST_P(ZRSandbox_DesignerSetting, FollowsTheEditorFlags)
{
	const FEditableCase& Case = GetParam();
	// The property is built directly from the row's flags, so a combination can be tried without
	// declaring a class that has it.
	const FBoolProperty Property(FName(Case.Name.c_str()), FString("bool"), Case.Flags, 0);
	EXPECT_EQ(SandboxSettings::IsDesignerSetting(Property), Case.bExpectedSetting);
}

// CPF_Edit makes a property a setting and CPF_EditConst takes that away again, so VisibleAnywhere
// is refused. Blueprint visibility does not matter: CPF_Edit passes without it, and it does not
// pass without CPF_Edit.
INSTANTIATE_TEST_SUITE_P(Flags, ZRSandbox_DesignerSetting,
                         testing::Values(
                             FEditableCase{{"EditAnywhere"}, CPF_Edit | CPF_BlueprintVisible, true},
                             FEditableCase{{"EditWithoutBlueprint"}, CPF_Edit, true},
                             FEditableCase{{"VisibleAnywhere"}, CPF_Edit | CPF_EditConst, false},
                             FEditableCase{{"BlueprintReadOnlyOnly"}, CPF_BlueprintVisible | CPF_BlueprintReadOnly, false},
                             FEditableCase{{"Transient"}, CPF_Transient | CPF_Protected, false}),
                         FZRCaseName());

// The text forms of property values: what defaults print as and what designer settings read from.
// One round trip per property type.

#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "UObject/UnrealType.h"
#include "ZRNamedCase.h"
#include "ZRReflectionProbe.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Rows give the case's name, the property, the text to read and the text expected back. Since
	// an empty Exported means that the import must fail, a value that exports as empty text cannot
	// be expressed in this table.
	struct FTextCase : TZRNamedCase<FTextCase>
	{
		std::string Property;
		std::string Input;
		/** What the value exports as after the import; empty when the import must fail. */
		std::string Exported;
	};

	class ZRStandIn_PropertyText : public testing::TestWithParam<FTextCase>
	{
	protected:
		FZRTestWorld TestWorld;
	};

	// Looks the property up by name on each call, so a row with a misspelt property gives null.
	// The test asserts against that before using it.
	const FProperty* FindProbeProperty(const std::string& Name)
	{
		return UZRReflectionProbe::StaticClass()->FindPropertyByName(FName(Name.c_str()));
	}

	// Goes through the property and not the member, so one helper serves all the types in the
	// table. It returns a std::string so that results compare directly with the rows.
	std::string Export(const FProperty* Property, const UObject* Object)
	{
		FString Text;
		Property->ExportText_InContainer(Text, Object, nullptr, PPF_None);
		return Text.ToStdString();
	}
}

// Imports a row's text into a fresh probe, then follows one of two paths. A refused text must
// leave the value as it was; an accepted one must export as expected and survive being read back
// into a second probe.
TEST_P(ZRStandIn_PropertyText, RoundTrips)
{
	const FTextCase& Case = GetParam();
	const FProperty* Property = FindProbeProperty(Case.Property);
	ASSERT_NE(Property, nullptr) << Case.Property;
	UZRReflectionProbe* Probe = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	// Taken before the import, as the refusal check needs the untouched value to compare with.
	// This catches an import that writes part of a value before it fails, as "(1,x)" might for an
	// array.
	const std::string Before = Export(Property, Probe);

	// The return value carries the outcome: null for a refusal, otherwise the place in the input
	// where reading stopped.
	const TCHAR* Rest = Property->ImportText_InContainer(Case.Input.c_str(), Probe, Probe, PPF_None);
	if (Case.Exported.empty())
	{
		EXPECT_EQ(Rest, nullptr) << "\"" << Case.Input << "\" should not import into " << Case.Property;
		EXPECT_EQ(Export(Property, Probe), Before) << "a failed import leaves the value alone";
		return;
	}
	ASSERT_NE(Rest, nullptr) << "\"" << Case.Input << "\" should import into " << Case.Property;
	// A reader that stopped early would still return a pointer. Requiring nothing to be left over
	// is what shows the whole input was used.
	EXPECT_STREQ(Rest, "") << "the whole text is one value";
	EXPECT_EQ(Export(Property, Probe), Case.Exported);

	// A second new probe, so that the value it ends up with can only come from the exported text
	// and not from the first import.
	UZRReflectionProbe* Copy = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	ASSERT_NE(Property->ImportText_InContainer(Case.Exported.c_str(), Copy, Copy, PPF_None), nullptr) << "exported text reads back";
	// Compares the values and not their texts, so a loss that the text form hides would still
	// show.
	EXPECT_TRUE(Property->Identical(Property->ContainerPtrToValuePtr(Probe), Property->ContainerPtrToValuePtr(Copy)));
}

// Several rows show that the exported form is settled by the type and not by the input: "1" comes
// back as "1.0", "Pawn" as its full path, and the short tag list as the long form. Quotes are part
// of a name but not of a string, where they return only if the text needs them, as with padding or
// inner quotes. 99999999999 is above 2147483647, the largest 32-bit integer, and must be refused,
// not wrapped.
INSTANTIATE_TEST_SUITE_P(Types, ZRStandIn_PropertyText,
                         testing::ValuesIn(std::vector<FTextCase>{
                             {{"BoolTrue"}, "bFlag", "true", "True"},
                             {{"BoolFalse"}, "bFlag", "False", "False"},
                             {{"BoolWordRefused"}, "bFlag", "maybe", ""},
                             {{"IntNegative"}, "Count", "-42", "-42"},
                             {{"IntFractionRefused"}, "Count", "4.5", ""},
                             {{"IntOverflowRefused"}, "Count", "99999999999", ""},
                             {{"FloatQuarter"}, "Ratio", "0.25", "0.25"},
                             {{"FloatWholeGetsADecimal"}, "Ratio", "1", "1.0"},
                             {{"FloatShortestText"}, "Ratio", "0.1", "0.1"},
                             {{"FloatThousandInFixedNotation"}, "Ratio", "1000", "1000.0"},
                             {{"DoubleExponentInFixedNotation"}, "Precise", "1e20", "100000000000000000000.0"},
                             {{"FloatWordRefused"}, "Ratio", "one", ""},
                             {{"DoubleSmallNegative"}, "Precise", "-2.5e-3", "-0.0025"},
                             {{"NamePlain"}, "KeyName", "TargetLocation", "TargetLocation"},
                             {{"NameNone"}, "KeyName", "None", "None"},
                             {{"NameQuotedKeepsItsQuotes"}, "KeyName", "\"two words\"", "\"two words\""},
                             {{"StringQuotedReadsUnquoted"}, "Label", "\"two words\"", "two words"},
                             {{"StringPaddedStaysQuoted"}, "Label", "\" padded \"", "\" padded \""},
                             {{"StringEscapedQuotes"}, "Label", "\"\\\"quoted\\\" start\"", "\"\\\"quoted\\\" start\""},
                             {{"EnumShortName"}, "Mode", "Second", "Second"},
                             {{"EnumQualifiedName"}, "Mode", "EZRProbeMode::First", "First"},
                             {{"EnumUnknownRefused"}, "Mode", "Third", ""},
                             {{"ObjectNone"}, "Target", "None", "None"},
                             {{"ObjectPath"}, "Target", "/Script/ZRTestTypes.ZRReflectionProbe", "/Script/ZRTestTypes.ZRReflectionProbe"},
                             {{"ObjectMissingRefused"}, "Target", "/Script/Nowhere.Nothing", ""},
                             {{"RawObjectPointer"}, "RawTarget", "/Script/Engine.Actor", "/Script/Engine.Actor"},
                             {{"ClassPath"}, "ActorClass", "/Script/Engine.Pawn", "/Script/Engine.Pawn"},
                             {{"ClassShortName"}, "ActorClass", "Pawn", "/Script/Engine.Pawn"},
                             {{"ClassNotAnActorRefused"}, "ActorClass", "/Script/ZRTestTypes.ZRReflectionProbe", ""},
                             {{"ArraySpacesDropped"}, "Numbers", "(1, 2,3)", "(1,2,3)"},
                             {{"ArrayEmpty"}, "Numbers", "()", "()"},
                             {{"ArrayBadItemRefused"}, "Numbers", "(1,x)", ""},
                             {{"ArrayOfNamesQuoted"}, "Names", "(A,\"B C\")", "(A,\"B C\")"},
                             {{"TagContainerImportText"}, "Tags", "(GameplayTags=((TagName=\"Status.Stunned\"),(TagName=\"State.A\")))", "(GameplayTags=((TagName=\"Status.Stunned\"),(TagName=\"State.A\")))"},
                             {{"TagContainerShortList"}, "Tags", "(Status.Stunned, State.A)", "(GameplayTags=((TagName=\"Status.Stunned\"),(TagName=\"State.A\")))"},
                             {{"TagWithASpaceRefused"}, "Tags", "(Bad Tag)", ""},
                             {{"ArrayOfClasses"}, "ActorClasses", "(Pawn,Actor)", "(/Script/Engine.Pawn,/Script/Engine.Actor)"},
                             {{"TagQueryImportText"}, "Query", "(TokenStreamVersion=0,TagDictionary=((TagName=\"A.B\"),(TagName=\"C\")),QueryTokenStream=(0,1,1,2,0,1),UserDescription=\"a or c\",AutoDescription=\"\")", "(TokenStreamVersion=0,TagDictionary=((TagName=\"A.B\"),(TagName=\"C\")),QueryTokenStream=(0,1,1,2,0,1),UserDescription=\"a or c\",AutoDescription=\"\")"},
                             {{"TagQueryEmpty"}, "Query", "()", "(TokenStreamVersion=0,TagDictionary=(),QueryTokenStream=(),UserDescription=\"\",AutoDescription=\"\")"},
                             {{"TagQueryBadStreamRefused"}, "Query", "(QueryTokenStream=(0,1,x))", ""},
                         }),
                         FZRCaseName());

/*
 * Checks that headers the tool does not accept are refused with the right line and message. Each
 * row holds a small source with a defect; the shared test body passes it to ParseHeader and
 * inspects the FHeaderToolError thrown. The rows are split into tables by subject: type heads,
 * enums, members, specifiers, file layout and lexing. Expected lines are counted in the source as
 * the parser receives it, so any change to the text put before a defect shifts them.
 */
#include "HeaderTool/HeaderToolError.h"
#include "HeaderToolTestSupport.h"
#include "ZRNamedCase.h"

#include <gmock/gmock.h>

namespace ZRHeaderTool::Testing
{
	namespace
	{
		/** Whether the case's source gets the generated include appended after it. */
		enum class EInclude
		{
			// Spares most rows from spelling out the include; coming after the source, it leaves
			// the line numbers above it alone.
			Append,
			// For rows about the includes themselves, where an added one would hide the defect
			// under test.
			AsWritten
		};

		// Filled by position after the base's name; a row may leave out the last member and get
		// its default.
		struct FErrorCase : TZRNamedCase<FErrorCase>
		{
			// Owns its text, since many rows build it by concatenation or through ClassWith, and a
			// pointer into such a temporary would dangle.
			std::string Source;
			// Counted from 1. It is the line of the offending token or declaration, which is often
			// not the line of the macro.
			int Line;
			// Only a part of the full message, so the wording around it may change without
			// breaking the row.
			const char* Message;
			EInclude Include = EInclude::Append;

			/** Keeps ctest's names readable; the default print is a byte dump. */
		};

		// An empty fixture shared by all the tables below, each of which instantiates it under its
		// own prefix.
		class ZRHeaderTool_Errors : public ::testing::TestWithParam<FErrorCase>
		{
		};

		TEST_P(ZRHeaderTool_Errors, ReportLineAndMessage)
		{
			const FErrorCase& Case = GetParam();
			// Builds a new string in either case, leaving the shared parameter untouched.
			const std::string Source = Case.Include == EInclude::Append ? WithGeneratedInclude(Case.Source) : Case.Source;
			try
			{
				// The stem decides which generated include the header must have; the layout rows
				// show it as Test.generated.h.
				ParseHeader(Source, TestStem);
				// Reached only when parsing succeeds. Without it a source that was wrongly
				// accepted would pass unnoticed.
				FAIL() << "no error was reported";
			}
			catch (const FHeaderToolError& Error)
			{
				// Streams the message, so that a wrong line also shows which error was actually
				// raised. An exception of another type is not caught here and fails the test
				// through GoogleTest.
				EXPECT_EQ(Error.GetLine(), Case.Line) << Error.what();
				EXPECT_THAT(Error.what(), ::testing::HasSubstr(Case.Message));
			}
		}

		std::string ClassWith(std::string_view Members)
		{
			return MakeClass(Members);
		}

		// A class with nothing wrong in it, so that the layout rows fail only on their includes.
		// It spans five lines, UCLASS being the first.
		const std::string ValidClass = "UCLASS()\nclass UZRFoo : public UObject\n{\n\tGENERATED_BODY()\n};\n";

		INSTANTIATE_TEST_SUITE_P(
		    TypeHeads, ZRHeaderTool_Errors,
		    ::testing::Values(
		        FErrorCase{{"ClassPrefix"}, "UCLASS()\nclass FZRFoo : public UObject\n{\n\tGENERATED_BODY()\n};\n", 2, "invalid Unreal prefix"},
		        FErrorCase{{"StructPrefix"}, "USTRUCT()\nstruct UZRRow\n{\n\tGENERATED_BODY()\n};\n", 2, "invalid Unreal prefix"},
		        FErrorCase{{"EnumPrefix"}, "UENUM()\nenum class ZRMode : uint8 { A };\n", 2, "invalid Unreal prefix"},
		        FErrorCase{{"ClassWithoutBase"}, "UCLASS()\nclass UZRFoo\n{\n\tGENERATED_BODY()\n};\n", 2, "must derive from a base class"},
		        FErrorCase{{"PrivateBase"}, "UCLASS()\nclass UZRFoo : private UObject\n{\n\tGENERATED_BODY()\n};\n", 2, "must inherit publicly"},
		        FErrorCase{{"MissingGeneratedBody"}, "UCLASS()\nclass UZRFoo : public UObject\n{\n\tint32 Plain;\n};\n", 2, "has no GENERATED_BODY()"},
		        FErrorCase{{"StructMissingGeneratedBody"}, "USTRUCT()\nstruct FZRRow\n{\n};\n", 2, "has no GENERATED_BODY()"},
		        FErrorCase{{"TwoGeneratedBodies"}, "UCLASS()\nclass UZRFoo : public UObject\n{\n\tGENERATED_BODY()\n\tGENERATED_BODY()\n};\n", 5, "appears twice"},
		        FErrorCase{{"UnclosedBody"}, "UCLASS()\nclass UZRFoo : public UObject\n{\n\tGENERATED_BODY()\n", 2, "never closed"}),
		    FZRCaseName());

		INSTANTIATE_TEST_SUITE_P(
		    Enums, ZRHeaderTool_Errors,
		    ::testing::Values(
		        FErrorCase{{"UnscopedEnum"}, "UENUM()\nenum EZRMode\n{\n\tA\n};\n", 2, "must be a scoped enum"},
		        FErrorCase{{"NoUnderlyingType"}, "UENUM()\nenum class EZRMode\n{\n\tA\n};\n", 2, "explicit underlying type"},
		        FErrorCase{{"NamespaceEnum"}, "UENUM()\nnamespace EZRMode\n{\n\tenum Type { A };\n}\n", 2, "not supported"},
		        FErrorCase{{"ShiftedValue"}, "UENUM()\nenum class EZRMode : uint8\n{\n\tA = 1 << 2\n};\n", 4, "must be an integer literal"},
		        FErrorCase{{"ValueFromEnumerator"}, "UENUM()\nenum class EZRMode : uint8\n{\n\tA,\n\tB = A\n};\n", 5, "must be an integer literal"},
		        FErrorCase{{"NoEnumerators"}, "UENUM()\nenum class EZRMode : uint8\n{\n};\n", 2, "has no enumerators"},
		        FErrorCase{{"MissingComma"}, "UENUM()\nenum class EZRMode : uint8\n{\n\tA\n\tB\n};\n", 5, "expected ',' or '}'"}),
		    FZRCaseName());

		INSTANTIATE_TEST_SUITE_P(
		    Members, ZRHeaderTool_Errors,
		    ::testing::Values(
		        FErrorCase{{"BitField"}, ClassWith("\tUPROPERTY()\n\tuint8 bFlag : 1;"), 6, "bit-field"},
		        FErrorCase{{"StaticArray"}, ClassWith("\tUPROPERTY()\n\tint32 Values[4];"), 6, "static array"},
		        FErrorCase{{"StaticMember"}, ClassWith("\tUPROPERTY()\n\tstatic int32 Count;"), 6, "static members"},
		        FErrorCase{{"Reference"}, ClassWith("\tUPROPERTY()\n\tFString& Name;"), 6, "reference"},
		        FErrorCase{{"TwoDeclarators"}, ClassWith("\tUPROPERTY()\n\tint32 A, B;"), 6, "one member per UPROPERTY"},
		        FErrorCase{{"PropertyOnFunction"}, ClassWith("\tUPROPERTY()\n\tint32 GetValue() const;"), 6, "not a function"},
		        FErrorCase{{"PropertyWithoutName"}, ClassWith("\tUPROPERTY()\n\tint32;"), 6, "a type and a name"},
		        FErrorCase{{"PropertyAtFileScope"}, "UPROPERTY()\nint32 Global;\n", 1, "only allowed inside a UCLASS or USTRUCT body"},
		        FErrorCase{{"PropertyInPlainClass"}, "class FPlain\n{\n\tUPROPERTY()\n\tint32 Value;\n};\n", 3, "only allowed inside a UCLASS or USTRUCT body"},
		        FErrorCase{{"PropertyInNestedType"}, ClassWith("\tstruct FInner\n\t{\n\t\tUPROPERTY()\n\t\tint32 Value;\n\t};"), 7, "only allowed inside a UCLASS or USTRUCT body"},
		        FErrorCase{{"FunctionInStruct"}, "USTRUCT()\nstruct FZRRow\n{\n\tGENERATED_BODY()\n\tUFUNCTION()\n\tvoid Go();\n};\n", 5, "only allowed inside a UCLASS body"},
		        FErrorCase{{"NativeEventWithBody"}, ClassWith("\tUFUNCTION(BlueprintNativeEvent)\n\tvoid Go() {}"), 6, "must not have a body"},
		        FErrorCase{{"UnnamedParameter"}, ClassWith("\tUFUNCTION(BlueprintNativeEvent)\n\tvoid Go(int32);"), 6, "needs a name"},
		        FErrorCase{{"PureVirtualFunction"}, ClassWith("\tUFUNCTION()\n\tvirtual void Go() = 0;"), 6, "unexpected '='"}),
		    FZRCaseName());

		INSTANTIATE_TEST_SUITE_P(
		    Specifiers, ZRHeaderTool_Errors,
		    ::testing::Values(
		        FErrorCase{{"UnknownClassSpecifier"}, "UCLASS(BlueprintType,\n\tBlueprintabel)\nclass UZRFoo : public UObject\n{\n\tGENERATED_BODY()\n};\n", 2, "unknown class specifier 'Blueprintabel'"},
		        FErrorCase{{"UnknownStructSpecifier"}, "USTRUCT(Atomic)\nstruct FZRRow\n{\n\tGENERATED_BODY()\n};\n", 1, "unknown struct specifier 'Atomic'"},
		        FErrorCase{{"UnknownEnumSpecifier"}, "UENUM(Flags)\nenum class EZRMode : uint8 { A };\n", 1, "unknown enum specifier 'Flags'"},
		        FErrorCase{{"UnknownPropertySpecifier"}, ClassWith("\tUPROPERTY(EditEverywhere)\n\tint32 Value;"), 5, "unknown property specifier 'EditEverywhere'"},
		        FErrorCase{{"TwoEditorVisibilities"}, ClassWith("public:\n\tUPROPERTY(EditAnywhere, VisibleAnywhere)\n\tint32 Value;"), 6, "'VisibleAnywhere' cannot be combined with 'EditAnywhere'"},
		        FErrorCase{{"EditDefaultsWithVisibleInstance"}, ClassWith("public:\n\tUPROPERTY(EditDefaultsOnly, VisibleInstanceOnly)\n\tint32 Value;"), 6, "cannot be combined"},
		        FErrorCase{{"ReadWriteWithReadOnly"}, ClassWith("public:\n\tUPROPERTY(BlueprintReadWrite, BlueprintReadOnly)\n\tint32 Value;"), 6, "'BlueprintReadOnly' cannot be combined with 'BlueprintReadWrite'"},
		        FErrorCase{{"ReadWriteOnPrivate"}, ClassWith("private:\n\tUPROPERTY(BlueprintReadWrite)\n\tint32 Value;"), 6, "BlueprintReadWrite should not be used on private members"},
		        FErrorCase{{"ReadOnlyOnPrivateAfterGeneratedBody"}, ClassWith("\tUPROPERTY(EditAnywhere,\n\t\tBlueprintReadOnly)\n\tint32 Value;"), 6, "BlueprintReadOnly should not be used on private members"},
		        FErrorCase{{"CategoryWithoutValue"}, ClassWith("\tUPROPERTY(Category)\n\tint32 Value;"), 5, "'Category' needs a value"},
		        FErrorCase{{"FlagWithValue"}, ClassWith("\tUPROPERTY(Transient=true)\n\tint32 Value;"), 5, "'Transient' does not take a value"},
		        FErrorCase{{"ConfigWithoutName"}, "UCLASS(Config)\nclass UZRFoo : public UObject\n{\n\tGENERATED_BODY()\n};\n", 1, "'Config' needs a value"},
		        FErrorCase{{"TrailingComma"}, ClassWith("\tUPROPERTY(EditAnywhere, )\n\tint32 Value;"), 5, "expected a specifier"},
		        FErrorCase{{"MetaWithoutList"}, ClassWith("\tUPROPERTY(meta=ClampMin)\n\tint32 Value;"), 5, "expected '('"},
		        FErrorCase{{"MacroWithoutParentheses"}, "UCLASS\nclass UZRFoo : public UObject\n{\n\tGENERATED_BODY()\n};\n", 2, "expected '(' after UCLASS"}),
		    FZRCaseName());

		INSTANTIATE_TEST_SUITE_P(
		    FileLayout, ZRHeaderTool_Errors,
		    ::testing::Values(
		        FErrorCase{{"MissingGeneratedInclude"}, "#pragma once\n#include \"CoreMinimal.h\"\n\n" + ValidClass, 4, "missing #include \"Test.generated.h\"", EInclude::AsWritten},
		        FErrorCase{{"OtherHeadersGeneratedInclude"}, "#include \"Other.generated.h\"\n" + ValidClass, 2, "missing #include \"Test.generated.h\"", EInclude::AsWritten},
		        FErrorCase{{"GeneratedIncludeNotLast"}, "#include \"CoreMinimal.h\"\n#include \"Test.generated.h\"\n#include \"Late.h\"\n" + ValidClass, 3, "must be the last #include", EInclude::AsWritten},
		        FErrorCase{{"GeneratedUClassBody"}, "UCLASS()\nclass UZRFoo : public UObject\n{\n\tGENERATED_UCLASS_BODY()\n};\n", 4, "GENERATED_UCLASS_BODY is not supported"},
		        FErrorCase{{"Interface"}, "UINTERFACE()\nclass UZRThing : public UInterface\n{\n};\n", 1, "UINTERFACE is not supported"},
		        FErrorCase{{"Delegate"}, "UDELEGATE()\nDECLARE_DYNAMIC_DELEGATE(FZROnDone);\n", 1, "UDELEGATE is not supported"},
		        FErrorCase{{"ClassInNamespace"}, "namespace ZR\n{\n\tUCLASS()\n\tclass UZRFoo : public UObject\n\t{\n\t\tGENERATED_BODY()\n\t};\n}\n", 3, "must be declared at global scope"},
		        FErrorCase{{"NestedClass"}, ClassWith("\tUCLASS()\n\tclass UZRInner : public UObject {};"), 5, "must be declared at global scope"},
		        FErrorCase{{"UnterminatedComment"}, "/** Never\n closed\n", 1, "unterminated comment"},
		        FErrorCase{{"UnterminatedString"}, "const char* Text = \"open;\n", 1, "unterminated string literal"}),
		    FZRCaseName());

		// Raw and prefixed literals are refused wherever they occur, even inside an inline
		// function body or at file scope with no reflected type around, because the error comes
		// from reading tokens and not from parsing declarations.
		INSTANTIATE_TEST_SUITE_P(
		    Lexing, ZRHeaderTool_Errors,
		    ::testing::Values(
		        FErrorCase{{"RawString"}, ClassWith("\tconst char* Raw() const { return R\"(UPROPERTY() })\"; }"), 5, "raw string literal"},
		        FErrorCase{{"EncodedString"}, ClassWith("\tconst wchar_t* Wide() const { return L\"x\"; }"), 5, "encoding prefix 'L'"},
		        FErrorCase{{"EncodedCharacter"}, "const char Letter = u8'x';\n", 1, "encoding prefix 'u8'"},
		        FErrorCase{{"DollarInIdentifier"}, ClassWith("\tUPROPERTY()\n\tint32 Cost$Gold;"), 6, "unexpected character '$'"}),
		    FZRCaseName());
	}
}

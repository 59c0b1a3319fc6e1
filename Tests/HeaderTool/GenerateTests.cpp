/*
 * Checks the text that GenerateCode produces from small reflected headers, and the context that
 * MakeGenerationContext derives from a header path. The snippet tests wrap members with MakeClass,
 * send them through GenerateSnippet and look for exact fragments of HeaderText or SourceText,
 * while one test compares complete output with stored golden files. Fragments include tabs and
 * newlines, so a change in the emitted layout breaks them just as a change in content does. Two
 * parameterised suites cover the native event thunks and the include paths, one named case per
 * row.
 */
#include "HeaderTool/GenerationContext.h"
#include "HeaderTool/HeaderTool.h"
#include "HeaderToolTestSupport.h"
#include "ZRNamedCase.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace ZRHeaderTool::Testing
{
	namespace
	{
		using ::testing::HasSubstr;
		using ::testing::Not;

		FGenerationContext MakeTestContext(std::string_view ModuleName = "ZRIntegrations")
		{
			// Stem and include path both come from TestStem, "Test", to match the Test.generated.h
			// line that WithGeneratedInclude adds to a snippet.
			return {std::string(ModuleName), std::string(TestStem), std::string(TestStem) + ".h"};
		}

		FGeneratedCode GenerateSnippet(std::string_view Snippet, std::string_view ModuleName = "ZRIntegrations")
		{
			return GenerateCode(WithGeneratedInclude(Snippet), MakeTestContext(ModuleName));
		}

		std::string ReadGolden(std::string_view FileName)
		{
			const std::filesystem::path Path = std::filesystem::path(ZR_HEADERTOOL_GOLDEN_DIR) / FileName;
			// Binary mode keeps the stored bytes as they are, so the golden comparison covers line
			// endings too.
			std::ifstream Stream(Path, std::ios::binary);
			if (!Stream)
			{
				// GoogleTest turns the exception into a failure of the calling test. Returning an
				// empty string would show up as a misleading text mismatch instead.
				throw std::runtime_error("cannot read " + Path.string());
			}
			return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
		}

		/** The lines of Text that start with Prefix, in order. */
		FNames LinesStartingWith(const std::string& Text, std::string_view Prefix)
		{
			// getline strips the newline, so callers compare against lines without one. An
			// indented line does not match a prefix that starts with text.
			FNames Lines;
			std::istringstream Stream(Text);
			for (std::string Line; std::getline(Stream, Line);)
			{
				if (Line.starts_with(Prefix))
				{
					Lines.push_back(Line);
				}
			}
			return Lines;
		}

		// Regenerate the expected files with:
		// cp Golden/ZRGoldenSample.h.golden <dir>/ZRGoldenSample.h, then
		// ZRHeaderTool --module ZRIntegrations --header <dir>/ZRGoldenSample.h --output Golden and add .golden to both names.
		TEST(ZRHeaderTool_Generate, MatchesGoldenFiles)
		{
			// The golden header goes to GenerateCode as stored, without the include that
			// GenerateSnippet would append, so the context has to name ZRGoldenSample and not
			// Test.
			const FGenerationContext Context{"ZRIntegrations", "ZRGoldenSample", "ZRGoldenSample.h"};

			const FGeneratedCode Code = GenerateCode(ReadGolden("ZRGoldenSample.h.golden"), Context);

			EXPECT_EQ(Code.HeaderText, ReadGolden("ZRGoldenSample.generated.h.golden"));
			EXPECT_EQ(Code.SourceText, ReadGolden("ZRGoldenSample.gen.cpp.golden"));
		}

		TEST(ZRHeaderTool_Generate, NamesFollowTheModule)
		{
			const FGeneratedCode Code = GenerateSnippet(MakeClass("") + "USTRUCT()\nstruct FZRRow\n{\n\tGENERATED_BODY()\n};\n", "GameplayTags");

			EXPECT_THAT(Code.HeaderText, HasSubstr("#define CURRENT_FILE_ID FID_GameplayTags_Test_h\n"));
			EXPECT_THAT(Code.HeaderText, HasSubstr("#define FID_GameplayTags_Test_h_4_GENERATED_BODY \\\n\tZR_DECLARE_CLASS_BODY(UZRFoo, UObject)\n"));
			EXPECT_THAT(Code.HeaderText, HasSubstr("#define FID_GameplayTags_Test_h_10_GENERATED_BODY \\\n\tZR_DECLARE_STRUCT_BODY(FZRRow)\n"));
			// The module name keeps its case in the FID macros and the /Script path, but is
			// upper-cased in the API macro and at the start of the guard: GAMEPLAYTAGS_API,
			// GAMEPLAYTAGS_Test_generated_h.
			EXPECT_THAT(Code.HeaderText, HasSubstr("template <> GAMEPLAYTAGS_API UClass* StaticClass<class UZRFoo>();"));
			EXPECT_THAT(Code.HeaderText, HasSubstr("#ifdef GAMEPLAYTAGS_Test_generated_h"));
			// Registered names lose their one-letter type prefix: UZRFoo becomes ZRFoo and FZRRow
			// becomes ZRRow. The nullptr after the struct's package path stands where a base would
			// go, as FZRRow has none.
			EXPECT_THAT(Code.SourceText, HasSubstr("\t\t\"ZRFoo\",\n\t\t\"/Script/GameplayTags\",\n"));
			EXPECT_THAT(Code.SourceText, HasSubstr("\t\t\"ZRRow\",\n\t\t\"/Script/GameplayTags\",\n\t\tnullptr,\n"));
		}

		TEST(ZRHeaderTool_Generate, OmitsEmptyMetaDataAndProperties)
		{
			const FGeneratedCode Code = GenerateSnippet(MakeClass("public:\n\tUPROPERTY()\n\tint32 Bare;") + "UCLASS()\nclass AZREmpty : public AActor\n{\n\tGENERATED_BODY()\n};\n");

			// With no metadata the entry ends in nullptr and 0, and no array is emitted in the
			// block before it.
			EXPECT_THAT(Code.SourceText, HasSubstr("\t\t{\n\t\t\tUECodeGen_Private::AddProperty<decltype(ThisType::Bare)>(Owner, {\"Bare\", \"int32\", CPF_NativeAccessSpecifierPublic, STRUCT_OFFSET(ThisType, Bare), nullptr, 0});\n\t\t}\n"));
			// A class without properties still gets an AddProperties function, because its
			// registration takes the function's address.
			EXPECT_THAT(Code.SourceText, HasSubstr("\tstatic void AddProperties(UStruct*) {}\n"));
			EXPECT_THAT(Code.SourceText, HasSubstr("\t\t\"ZREmpty\",\n\t\t\"/Script/ZRIntegrations\",\n\t\t&AActor::StaticClass,\n\t\tCLASS_Native,\n\t\tnullptr,\n\t\t0,\n\t\t&AddProperties,\n"));
			// Neither class has specifiers or a comment, so the name must be absent from the
			// complete source text.
			EXPECT_THAT(Code.SourceText, Not(HasSubstr("ClassMetaData")));
		}

		TEST(ZRHeaderTool_Generate, EscapesEmittedStrings)
		{
			const FGeneratedCode Code = GenerateSnippet(MakeClass(
			    "\t/**\n"
			    "\t * Say \"hi\" from C:\\Temp.\n"
			    "\t * Then stop.\n"
			    "\t */\n"
			    "\tUPROPERTY(Category=\"A\\\\B\", meta=(DisplayName=\"Line\\nBreak\"))\n"
			    "\tint32 Value;"));

			// Escapes written in a specifier string come out spelled as they went in: neither
			// doubled nor turned into a real line break.
			EXPECT_THAT(Code.SourceText, HasSubstr("{\"Category\", \"A\\\\B\"},"));
			EXPECT_THAT(Code.SourceText, HasSubstr("{\"DisplayName\", \"Line\\nBreak\"},"));
			// Comment text is raw, so its quotes and backslash gain an escape, and the break
			// between the two comment lines becomes \n inside the literal.
			EXPECT_THAT(Code.SourceText, HasSubstr("{\"ToolTip\", \"Say \\\"hi\\\" from C:\\\\Temp.\\nThen stop.\"},"));
		}

		TEST(ZRHeaderTool_Generate, ForwardDeclaresEveryReferencedClassOnce)
		{
			// AActor is referenced through a weak pointer and a raw pointer, and one class comes
			// from a struct, which shows that references are merged across properties and types.
			// FName must add nothing.
			const FGeneratedCode Code = GenerateSnippet(MakeClass(
			                                                "\tUPROPERTY()\n\tTObjectPtr<UZed> Zed;\n"
			                                                "\tUPROPERTY()\n\tTArray<TSubclassOf<class UGameplayEffect>> Effects;\n"
			                                                "\tUPROPERTY()\n\tTWeakObjectPtr<AActor> Actor;\n"
			                                                "\tUPROPERTY()\n\tAActor* SameActor;\n"
			                                                "\tUPROPERTY()\n\tFName NotAClass;") +
			                                            "USTRUCT()\nstruct FZRRow\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tclass UAbilitySystemComponent* Component;\n};\n");

			// The expected order is alphabetical, not the order of use: UZed is declared first but
			// listed last.
			EXPECT_EQ(LinesStartingWith(Code.SourceText, "template <> UClass* StaticClass<class "),
			          (FNames{
			              "template <> UClass* StaticClass<class AActor>();",
			              "template <> UClass* StaticClass<class UAbilitySystemComponent>();",
			              "template <> UClass* StaticClass<class UGameplayEffect>();",
			              "template <> UClass* StaticClass<class UZed>();",
			          }));
			// C++ requires an explicit specialisation to be declared before the first use that
			// would instantiate the template, so the declarations must precede the Statics struct.
			EXPECT_LT(Code.SourceText.find("StaticClass<class AActor>"), Code.SourceText.find("struct Z_Construct_UClass_UZRFoo_Statics"));
		}

		TEST(ZRHeaderTool_Generate, WritesNoForwardDeclarationsWithoutObjectReferences)
		{
			const FGeneratedCode Code = GenerateSnippet(MakeClass("\tUPROPERTY()\n\tfloat Weight;"));

			// The fragment spans the begin marker, one blank line and the struct, so a stray
			// declaration or an extra blank line between them fails the match.
			EXPECT_THAT(Code.SourceText, HasSubstr("ZR_GENERATED_CODE_BEGIN\n\nstruct Z_Construct_UClass_UZRFoo_Statics\n"));
		}

		struct FThunkCase : TZRNamedCase<FThunkCase>
		{
			const char* Declaration;
			const char* Thunk;

			/** Keeps ctest's names readable; the default print is a byte dump. */
		};

		class ZRHeaderTool_Generate_NativeEvents : public ::testing::TestWithParam<FThunkCase>
		{
		};

		TEST_P(ZRHeaderTool_Generate_NativeEvents, WriteThunkToImplementation)
		{
			// The std::string conversion is needed because two char pointers cannot be joined with
			// +.
			const FGeneratedCode Code = GenerateSnippet(MakeClass("public:\n\tUFUNCTION(BlueprintNativeEvent, BlueprintCallable)\n\t" + std::string(GetParam().Declaration)));

			// The leading blank line pins the start of the definition, so a leftover "virtual"
			// before the return type would fail the match.
			EXPECT_THAT(Code.SourceText, HasSubstr(std::string("\n\n") + GetParam().Thunk + "\n"));
		}

		// The inner braces initialise the named base. DefaultsDropped is the hard row: the commas
		// in TMap<FName, int32> and FVector(1, 2, 3) separate no parameters, and the < in "Limit <
		// 3" opens no template list. ElaborationKept shows that "class" stays in thunk signatures.
		INSTANTIATE_TEST_SUITE_P(
		    Cases, ZRHeaderTool_Generate_NativeEvents,
		    ::testing::Values(
		        FThunkCase{{"ConstWithResult"}, "float GetValue(const AActor* Actor) const;", "float UZRFoo::GetValue(const AActor* Actor) const\n{\n\treturn GetValue_Implementation(Actor);\n}"},
		        FThunkCase{{"VoidWithoutParameters"}, "virtual void Notify();", "void UZRFoo::Notify()\n{\n\tNotify_Implementation();\n}"},
		        FThunkCase{{"ExplicitVoidParameterList"}, "void Reset(void);", "void UZRFoo::Reset()\n{\n\tReset_Implementation();\n}"},
		        FThunkCase{{"DefaultsDropped"},
		                   "virtual int32 Count(int32 First, const TMap<FName, int32>& Weights = {}, bool bStrict = Limit < 3, FVector Offset = FVector(1, 2, 3)) override;",
		                   "int32 UZRFoo::Count(int32 First, const TMap<FName, int32>& Weights, bool bStrict, FVector Offset)\n{\n\treturn Count_Implementation(First, Weights, bStrict, Offset);\n}"},
		        FThunkCase{{"ElaborationKept"}, "class UObject* Find(class AActor* Actor) const;", "class UObject* UZRFoo::Find(class AActor* Actor) const\n{\n\treturn Find_Implementation(Actor);\n}"}),
		    FZRCaseName());

		TEST(ZRHeaderTool_Generate, WritesNoThunkForOtherFunctions)
		{
			// One function is just declared and the other has an inline body. A thunk for Pure
			// would define it a second time.
			const FGeneratedCode Code = GenerateSnippet(MakeClass(
			    "public:\n"
			    "\tUFUNCTION(BlueprintCallable)\n"
			    "\tvoid Callable();\n"
			    "\tUFUNCTION(BlueprintPure)\n"
			    "\tint32 Pure() const { return 1; }\n"));

			EXPECT_THAT(Code.SourceText, Not(HasSubstr("UZRFoo::Callable")));
			EXPECT_THAT(Code.SourceText, Not(HasSubstr("UZRFoo::Pure")));
		}

		struct FIncludePathCase : TZRNamedCase<FIncludePathCase>
		{
			const char* HeaderPath;
			const char* Stem;
			const char* IncludePath;
		};

		class ZRHeaderTool_Generate_IncludePaths : public ::testing::TestWithParam<FIncludePathCase>
		{
		};

		TEST_P(ZRHeaderTool_Generate_IncludePaths, AreRelativeToTheModuleFolder)
		{
			const FGenerationContext Context = MakeGenerationContext("ZRIntegrations", GetParam().HeaderPath);

			EXPECT_EQ(Context.HeaderStem, GetParam().Stem);
			EXPECT_EQ(Context.HeaderIncludePath, GetParam().IncludePath);
		}

		// The part after Public or Private is kept, so AI/ZRQuery.h retains its folder. InPrivate
		// passes a module name that does not occur in its path, so the result cannot depend on
		// finding that name. With neither folder present, the bare file name remains.
		INSTANTIATE_TEST_SUITE_P(
		    Cases, ZRHeaderTool_Generate_IncludePaths,
		    ::testing::Values(
		        FIncludePathCase{{"InPublic"}, "/work/Source/ZRIntegrations/Public/ZRFoo.h", "ZRFoo", "ZRFoo.h"},
		        FIncludePathCase{{"InAFolderOfPublic"}, "/work/Source/ZRIntegrations/Public/AI/ZRQuery.h", "ZRQuery", "AI/ZRQuery.h"},
		        FIncludePathCase{{"InPrivate"}, "/work/Host/Zandril/Private/Internal.h", "Internal", "Internal.h"},
		        FIncludePathCase{{"OutsideAModule"}, "Loose/ZRLoose.h", "ZRLoose", "ZRLoose.h"}),
		    FZRCaseName());
	}
}

/*
 * Checks what ParseHeader extracts from header text: types, base classes, specifiers, properties,
 * functions and access levels. Snippets pass through ParseOnly when one reflected type is
 * expected, or through ParseSnippet and GetType when there are several or the rest of the header
 * matters. Flags and metadata are compared as ordered lists, so the tests fix their order as well
 * as their content. Three parameterised suites cover class specifiers, property specifiers and
 * property types, where a new case is one more row.
 */
#include "HeaderToolTestSupport.h"
#include "ZRNamedCase.h"

namespace ZRHeaderTool::Testing
{
	namespace
	{

		// Searches in order and returns a reference into the caller's vector, so the result is
		// valid as long as that vector is alive and unchanged. A missing name throws, which fails
		// the test without the caller having to check.
		const FPropertyInfo& FindProperty(const std::vector<FPropertyInfo>& Properties, std::string_view Name)
		{
			for (const FPropertyInfo& Property : Properties)
			{
				if (Property.Name == Name)
				{
					return Property;
				}
			}
			throw std::logic_error("no property " + std::string(Name));
		}

		TEST(ZRHeaderTool_Parse, ReadsTheClassHead)
		{
			// The head carries an API macro, "final" and a second base, none of which may be
			// mistaken for the class name or the super class.
			const FClassInfo Class = ParseOnly<FClassInfo>(
			    "UCLASS()\n"
			    "class ZRINTEGRATIONS_API UZRFoo final : public UZRSuper, public IZRInterface\n"
			    "{\n"
			    "\tGENERATED_BODY()\n"
			    "};\n");

			EXPECT_EQ(Class.Name, "UZRFoo");
			EXPECT_EQ(Class.SuperName, "UZRSuper");
			// Line is the line of the class keyword, not of the UCLASS() above it.
			EXPECT_EQ(Class.Line, 2);
			EXPECT_EQ(Class.GeneratedBodyLine, 4);
			// CLASS_Native is there without being asked for; CLASS_RequiredAPI follows from
			// ZRINTEGRATIONS_API in the head.
			EXPECT_EQ(Class.Flags, (FNames{"CLASS_Native", "CLASS_RequiredAPI"}));
		}

		TEST(ZRHeaderTool_Parse, ReadsStructsWithAndWithoutBase)
		{
			// Two structs in one snippet also show that the base and metadata of the first do not
			// carry over to the second.
			const FHeaderInfo Header = ParseSnippet(
			    "USTRUCT(BlueprintType)\n"
			    "struct ZRINTEGRATIONS_API FZRRow : public FTableRowBase\n"
			    "{\n"
			    "\tGENERATED_BODY()\n"
			    "};\n"
			    "USTRUCT()\n"
			    "struct FZRPlain\n"
			    "{\n"
			    "\tGENERATED_BODY()\n"
			    "};\n");

			const FStructInfo& Row = GetType<FStructInfo>(Header, 0);
			EXPECT_EQ(Row.Name, "FZRRow");
			EXPECT_EQ(Row.SuperName, "FTableRowBase");
			EXPECT_EQ(Row.GeneratedBodyLine, 4);
			// A specifier without a value is stored as metadata with the value "true".
			EXPECT_EQ(Row.MetaData.GetEntries(), (FEntries{{"BlueprintType", "true"}}));

			const FStructInfo& Plain = GetType<FStructInfo>(Header, 1);
			// A struct may lack a base, and an empty SuperName is how the model says so.
			EXPECT_EQ(Plain.SuperName, "");
			EXPECT_TRUE(Plain.MetaData.IsEmpty());
		}

		// Flags and MetaData hold the complete expected lists, CLASS_Native included, so an
		// unexpected extra entry fails a case too.
		struct FClassSpecifierCase : TZRNamedCase<FClassSpecifierCase>
		{
			const char* Specifiers;
			FNames Flags;
			FEntries MetaData;

			/** Keeps ctest's names readable; the default print is a byte dump. */
		};

		class ZRHeaderTool_Parse_ClassSpecifiers : public ::testing::TestWithParam<FClassSpecifierCase>
		{
		};

		TEST_P(ZRHeaderTool_Parse_ClassSpecifiers, GivesFlagsAndMetaData)
		{
			// MakeClass writes no API macro, so CLASS_RequiredAPI plays no part in these cases.
			const FClassInfo Class = ParseOnly<FClassInfo>(MakeClass("", GetParam().Specifiers));

			EXPECT_EQ(Class.Flags, GetParam().Flags);
			EXPECT_EQ(Class.MetaData.GetEntries(), GetParam().MetaData);
		}

		// Flags follow the order of the specifiers after CLASS_Native. Config=Game yields
		// CLASS_Config, and Game itself appears in neither list. HideCategories joins its values
		// with a space, while ShowCategories, Within and NotEditInlineNew are accepted without
		// adding a flag or metadata. Entries from meta=(...) come after those from plain
		// specifiers even when meta is written first.
		INSTANTIATE_TEST_SUITE_P(
		    Cases, ZRHeaderTool_Parse_ClassSpecifiers,
		    ::testing::Values(
		        FClassSpecifierCase{{"None"}, "", {"CLASS_Native"}, {}},
		        FClassSpecifierCase{{"FlagSpecifiers"},
		                            "Abstract, MinimalAPI, Transient, EditInlineNew, Config=Game, DefaultToInstanced, CollapseCategories, HideDropDown, NotPlaceable",
		                            {{"CLASS_Native"}, "CLASS_Abstract", "CLASS_MinimalAPI", "CLASS_Transient", "CLASS_EditInlineNew", "CLASS_Config", "CLASS_DefaultToInstanced", "CLASS_CollapseCategories", "CLASS_HideDropDown", "CLASS_NotPlaceable"},
		                            {}},
		        FClassSpecifierCase{{"Blueprintable"}, "Blueprintable", {"CLASS_Native"}, {{"BlueprintType", "true"}, {"IsBlueprintBase", "true"}}},
		        FClassSpecifierCase{{"NotBlueprintable"}, "NotBlueprintable, NotBlueprintType", {"CLASS_Native"}, {{"IsBlueprintBase", "false"}, {"NotBlueprintType", "true"}}},
		        FClassSpecifierCase{{"CategoriesAndGroup"},
		                            "ClassGroup=(Custom), HideCategories=(Tick, Rendering), ShowCategories=(Input), Within=AActor, NotEditInlineNew",
		                            {"CLASS_Native"},
		                            {{"ClassGroupNames", "Custom"}, {"HideCategories", "Tick Rendering"}}},
		        FClassSpecifierCase{{"MetaComesAfterSpecifiers"},
		                            "meta=(DisplayName=\"Foo Bar\", BlueprintSpawnableComponent), BlueprintType",
		                            {"CLASS_Native"},
		                            {{"BlueprintType", "true"}, {"DisplayName", "Foo Bar"}, {"BlueprintSpawnableComponent", "true"}}},
		        FClassSpecifierCase{{"SpecifiersIgnoreCase"}, "abstract, blueprinttype", {"CLASS_Native", "CLASS_Abstract"}, {{"BlueprintType", "true"}}}),
		    FZRCaseName());

		TEST(ZRHeaderTool_Parse, ReadsPropertiesInDeclarationOrder)
		{
			// The snippet mixes a documented public property with a protected one that has an
			// initialiser, so comment, access and default value are tested together.
			const FClassInfo Class = ParseOnly<FClassInfo>(MakeClass(
			    "public:\n"
			    "\t/** The gameplay tags to look for on the ability system component. */\n"
			    "\tUPROPERTY(EditAnywhere, BlueprintReadWrite, Category=\"Zandril|GAS\")\n"
			    "\tFGameplayTagContainer Tags;\n"
			    "\n"
			    "protected:\n"
			    "\tUPROPERTY(Transient)\n"
			    "\tTObjectPtr<UAbilitySystemComponent> AbilitySystem = nullptr;\n"));

			// ASSERT ends the test here on a wrong count, which keeps the indexing below within
			// the vector.
			ASSERT_EQ(Class.Properties.size(), 2u);
			const FPropertyInfo& Tags = Class.Properties[0];
			EXPECT_EQ(Tags.Name, "Tags");
			EXPECT_EQ(Tags.TypeText, "FGameplayTagContainer");
			EXPECT_EQ(Tags.Line, 8);
			EXPECT_EQ(Tags.Flags, (FNames{"CPF_Edit", "CPF_BlueprintVisible", "CPF_NativeAccessSpecifierPublic"}));
			// The doc comment becomes a ToolTip entry without its comment marks, placed after the
			// entries from the specifiers.
			EXPECT_EQ(Tags.MetaData.GetEntries(), (FEntries{{"Category", "Zandril|GAS"}, {"ToolTip", "The gameplay tags to look for on the ability system component."}}));

			const FPropertyInfo& AbilitySystem = Class.Properties[1];
			EXPECT_EQ(AbilitySystem.Name, "AbilitySystem");
			EXPECT_EQ(AbilitySystem.TypeText, "TObjectPtr<UAbilitySystemComponent>");
			// Protected access gives two flags, CPF_Protected and the native access specifier,
			// whereas public access gives just the latter.
			EXPECT_EQ(AbilitySystem.Flags, (FNames{"CPF_Transient", "CPF_Protected", "CPF_NativeAccessSpecifierProtected"}));
			// This property has no comment, so an empty list also proves that the tooltip of the
			// property before it is not reused.
			EXPECT_TRUE(AbilitySystem.MetaData.IsEmpty());
		}

		struct FPropertySpecifierCase : TZRNamedCase<FPropertySpecifierCase>
		{
			const char* Specifiers;
			FNames Flags;
			FEntries MetaData;

			/** Keeps ctest's names readable; the default print is a byte dump. */
		};

		class ZRHeaderTool_Parse_PropertySpecifiers : public ::testing::TestWithParam<FPropertySpecifierCase>
		{
		};

		TEST_P(ZRHeaderTool_Parse_PropertySpecifiers, GivesFlagsAndMetaData)
		{
			// The public label fixes the access level, so that the same access flag ends the list
			// in each case.
			const FClassInfo Class = ParseOnly<FClassInfo>(MakeClass("public:\n\tUPROPERTY(" + std::string(GetParam().Specifiers) + ")\n\tint32 Value;"));

			ASSERT_EQ(Class.Properties.size(), 1u);
			// The access flag comes last, after those from specifiers. Adding it to a copy here
			// spares the rows from repeating it: EditAnywhere expects CPF_Edit, then
			// CPF_NativeAccessSpecifierPublic.
			FNames Expected = GetParam().Flags;
			Expected.emplace_back("CPF_NativeAccessSpecifierPublic");
			EXPECT_EQ(Class.Properties[0].Flags, Expected);
			EXPECT_EQ(Class.Properties[0].MetaData.GetEntries(), GetParam().MetaData);
		}

		// Visible specifiers set CPF_Edit as well and add CPF_EditConst. Instanced yields both a
		// flag and EditInline metadata, and a repeated specifier yields its flag once. Unquoted
		// values may span several tokens, as in Zandril|GAS and -1. The last row puts meta first
		// to show that Category still precedes its entries.
		INSTANTIATE_TEST_SUITE_P(
		    Cases, ZRHeaderTool_Parse_PropertySpecifiers,
		    ::testing::Values(
		        FPropertySpecifierCase{{"None"}, "", {}, {}},
		        FPropertySpecifierCase{{"EditAnywhere"}, "EditAnywhere", {"CPF_Edit"}, {}},
		        FPropertySpecifierCase{{"EditDefaultsOnly"}, "EditDefaultsOnly", {"CPF_Edit", "CPF_DisableEditOnInstance"}, {}},
		        FPropertySpecifierCase{{"EditInstanceOnly"}, "EditInstanceOnly", {"CPF_Edit", "CPF_DisableEditOnTemplate"}, {}},
		        FPropertySpecifierCase{{"VisibleAnywhere"}, "VisibleAnywhere", {"CPF_Edit", "CPF_EditConst"}, {}},
		        FPropertySpecifierCase{{"VisibleDefaultsOnly"}, "VisibleDefaultsOnly", {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"}, {}},
		        FPropertySpecifierCase{{"VisibleInstanceOnly"}, "VisibleInstanceOnly", {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"}, {}},
		        FPropertySpecifierCase{{"BlueprintReadOnly"}, "BlueprintReadOnly", {"CPF_BlueprintVisible", "CPF_BlueprintReadOnly"}, {}},
		        FPropertySpecifierCase{{"StorageFlags"}, "Transient, Config, SaveGame, AdvancedDisplay", {"CPF_Transient", "CPF_Config", "CPF_SaveGame", "CPF_AdvancedDisplay"}, {}},
		        FPropertySpecifierCase{{"Instanced"}, "Instanced", {"CPF_InstancedReference"}, {{"EditInline", "true"}}},
		        FPropertySpecifierCase{{"RepeatedFlagOnce"}, "Transient, Transient", {"CPF_Transient"}, {}},
		        FPropertySpecifierCase{{"UnquotedCategoryChain"}, "Category=Zandril|GAS", {}, {{"Category", "Zandril|GAS"}}},
		        FPropertySpecifierCase{{"MetaAfterSpecifiers"},
		                               "meta=(ClampMin=\"0\", UIMax=-1, InlineEditConditionToggle), Category=\"Tuning\", EditAnywhere",
		                               {"CPF_Edit"},
		                               {{"Category", "Tuning"}, {"ClampMin", "0"}, {"UIMax", "-1"}, {"InlineEditConditionToggle", "true"}}}),
		    FZRCaseName());

		// ReferencedClasses is the list from which a forward declaration per class can be written,
		// so it holds bare names without pointer, const or template parts.
		struct FPropertyTypeCase : TZRNamedCase<FPropertyTypeCase>
		{
			const char* Declaration;
			const char* PropertyName;
			const char* TypeText;
			FNames ReferencedClasses;

			/** Keeps ctest's names readable; the default print is a byte dump. */
		};

		class ZRHeaderTool_Parse_PropertyTypes : public ::testing::TestWithParam<FPropertyTypeCase>
		{
		};

		TEST_P(ZRHeaderTool_Parse_PropertyTypes, NormalisesTypeAndFindsName)
		{
			// No access label is given, so these properties are private; the test looks at name,
			// type and references and leaves the flags alone.
			const FClassInfo Class = ParseOnly<FClassInfo>(MakeClass("\tUPROPERTY()\n\t" + std::string(GetParam().Declaration)));

			ASSERT_EQ(Class.Properties.size(), 1u);
			EXPECT_EQ(Class.Properties[0].Name, GetParam().PropertyName);
			EXPECT_EQ(Class.Properties[0].TypeText, GetParam().TypeText);
			EXPECT_EQ(Class.Properties[0].ReferencedClasses, GetParam().ReferencedClasses);
		}

		// TypeText is a normalised spelling: "class" is dropped, const and * stay, and spacing is
		// made uniform, so "TMap< FName ,TObjectPtr< UFoo > >" becomes "TMap<FName,
		// TObjectPtr<UFoo>>". A class counts as referenced when reached through a pointer or an
		// object template, so TArray<UFoo> lists nothing, and neither does uint8*. Names come out
		// sorted: UZed is written before AActor but listed after it.
		INSTANTIATE_TEST_SUITE_P(
		    Cases, ZRHeaderTool_Parse_PropertyTypes,
		    ::testing::Values(
		        FPropertyTypeCase{{"BoolWithInitializer"}, "bool bEnabled = true;", "bEnabled", "bool", {}},
		        FPropertyTypeCase{{"BraceInitializer"}, "FGameplayTagContainer Tags{};", "Tags", "FGameplayTagContainer", {}},
		        FPropertyTypeCase{{"InitializerWithCommas"}, "TArray<FName> Names = {TEXT(\"A\"), TEXT(\"B\")};", "Names", "TArray<FName>", {}},
		        FPropertyTypeCase{{"EnumValue"}, "ESomeEnum Mode = ESomeEnum::First;", "Mode", "ESomeEnum", {}},
		        FPropertyTypeCase{{"ElaboratedObjectPtr"}, "TObjectPtr<class UFoo> Foo;", "Foo", "TObjectPtr<UFoo>", {"UFoo"}},
		        FPropertyTypeCase{{"ElaboratedRawPointer"}, "class UFoo* Foo = nullptr;", "Foo", "UFoo*", {"UFoo"}},
		        FPropertyTypeCase{{"ConstRawPointer"}, "const AActor* Target;", "Target", "const AActor*", {"AActor"}},
		        FPropertyTypeCase{{"SubclassOf"}, "TSubclassOf<UGameplayEffect> Effect;", "Effect", "TSubclassOf<UGameplayEffect>", {"UGameplayEffect"}},
		        FPropertyTypeCase{{"WeakObjectPtr"}, "TWeakObjectPtr<AActor> Actor;", "Actor", "TWeakObjectPtr<AActor>", {"AActor"}},
		        FPropertyTypeCase{{"NestedTemplateClosers"}, "TArray<TSubclassOf<UFoo>> Foos;", "Foos", "TArray<TSubclassOf<UFoo>>", {"UFoo"}},
		        FPropertyTypeCase{{"WhitespaceNormalised"}, "TMap< FName ,TObjectPtr< UFoo > >   Map ;", "Map", "TMap<FName, TObjectPtr<UFoo>>", {"UFoo"}},
		        FPropertyTypeCase{{"SeveralClassesSorted"}, "TMap<TObjectPtr<UZed>, AActor*> Map;", "Map", "TMap<TObjectPtr<UZed>, AActor*>", {"AActor", "UZed"}},
		        FPropertyTypeCase{{"PlainValuesAreNotClasses"}, "TArray<UFoo> Values;", "Values", "TArray<UFoo>", {}},
		        FPropertyTypeCase{{"LowercasePointerIsNotAClass"}, "uint8* Bytes;", "Bytes", "uint8*", {}}),
		    FZRCaseName());

		TEST(ZRHeaderTool_Parse, TracksAccessInClasses)
		{
			// Written out in full because MakeClass puts GENERATED_BODY() before the members,
			// whereas this test needs properties on both sides of it.
			const FClassInfo Class = ParseOnly<FClassInfo>(
			    "UCLASS()\n"
			    "class UZRFoo : public UObject\n"
			    "{\n"
			    "\tUPROPERTY()\n"
			    "\tint32 BeforeAnyLabel;\n"
			    "public:\n"
			    "\tUPROPERTY()\n"
			    "\tint32 PublicBeforeBody;\n"
			    "\tGENERATED_BODY()\n"
			    "\tUPROPERTY()\n"
			    "\tint32 AfterBody;\n"
			    "protected:\n"
			    "\tstruct FInner\n"
			    "\t{\n"
			    "\tpublic:\n"
			    "\t\tint32 Hidden;\n"
			    "\t};\n"
			    "\tUPROPERTY()\n"
			    "\tint32 ProtectedAfterNestedType;\n"
			    "public:\n"
			    "\tUPROPERTY()\n"
			    "\tint32 Public;\n"
			    "private:\n"
			    "\tUPROPERTY()\n"
			    "\tint32 Private;\n"
			    "};\n");

			// Three rules decide these values. Class members start out private; GENERATED_BODY()
			// sets access back to private, so AfterBody is private despite the earlier "public:";
			// and the label inside FInner ends with FInner, so the next property is still
			// protected.
			const std::vector<std::pair<const char*, EAccess>> Expected = {
			    {{"BeforeAnyLabel"}, EAccess::Private},
			    {{"PublicBeforeBody"}, EAccess::Public},
			    {{"AfterBody"}, EAccess::Private},
			    {{"ProtectedAfterNestedType"}, EAccess::Protected},
			    {{"Public"}, EAccess::Public},
			    {{"Private"}, EAccess::Private},
			};
			// Comparing the sizes first catches surplus properties, such as FInner's Hidden
			// member, which the lookups by name would miss.
			ASSERT_EQ(Class.Properties.size(), Expected.size());
			for (const auto& [Name, Access] : Expected)
			{
				// Streaming the name tells which row failed, as the loop shares one source line.
				EXPECT_EQ(FindProperty(Class.Properties, Name).Access, Access) << Name;
			}
			// The access level must reach the flags too, where it is the last entry.
			EXPECT_EQ(FindProperty(Class.Properties, "AfterBody").Flags.back(), "CPF_NativeAccessSpecifierPrivate");
		}

		TEST(ZRHeaderTool_Parse, TracksAccessInStructs)
		{
			// Structs differ from classes: a property after GENERATED_BODY() with no label is
			// public, and an explicit "private:" still applies.
			const FStructInfo Struct = ParseOnly<FStructInfo>(
			    "USTRUCT()\n"
			    "struct FZRRow\n"
			    "{\n"
			    "\tGENERATED_BODY()\n"
			    "\tUPROPERTY(BlueprintReadOnly)\n"
			    "\tint32 AfterBody;\n"
			    "private:\n"
			    "\tUPROPERTY()\n"
			    "\tint32 Private;\n"
			    "};\n");

			ASSERT_EQ(Struct.Properties.size(), 2u);
			EXPECT_EQ(Struct.Properties[0].Access, EAccess::Public);
			EXPECT_EQ(Struct.Properties[1].Access, EAccess::Private);
		}

		TEST(ZRHeaderTool_Parse, AllowsPrivateBlueprintAccessWhenAsked)
		{
			// MakeClass adds no label, so Value is private while being visible to Blueprint.
			// AllowPrivateAccess permits that combination and does not alter the flags: the
			// property is still marked private.
			const FClassInfo Class = ParseOnly<FClassInfo>(MakeClass("\tUPROPERTY(BlueprintReadOnly, meta=(AllowPrivateAccess=\"true\"))\n\tint32 Value;"));

			ASSERT_EQ(Class.Properties.size(), 1u);
			EXPECT_EQ(Class.Properties[0].Flags, (FNames{"CPF_BlueprintVisible", "CPF_BlueprintReadOnly", "CPF_NativeAccessSpecifierPrivate"}));
		}

		TEST(ZRHeaderTool_Parse, SkipsCodeThatIsNotReflected)
		{
			// Each piece is a trap for a scanner that counts braces or searches for macro names.
			// The #define contains UPROPERTY() but declares nothing. The "}" and '{' literals
			// would upset the nesting depth if read as code. Helper classes, templates, nested
			// enums and function bodies must be stepped over whole, without losing the "public:"
			// in force before them.
			const FHeaderInfo Header = ParseSnippet(
			    "#pragma once\n"
			    "#define ZR_DECLARE(Name) UPROPERTY() int32 Name;\n"
			    "namespace ZRDetail\n"
			    "{\n"
			    "\tclass FHelper\n"
			    "\t{\n"
			    "\tpublic:\n"
			    "\t\tint32 Value = 0;\n"
			    "\t};\n"
			    "\tinline int32 Twice(int32 X) { return X * 2; }\n"
			    "}\n"
			    "template <typename T>\n"
			    "struct TBox { T Value; };\n"
			    "UCLASS()\n"
			    "class UZRFoo : public UObject\n"
			    "{\n"
			    "\tGENERATED_BODY()\n"
			    "public:\n"
			    "\tconst char* Brace() const { return \"}\"; }\n"
			    "\tchar Open() const { return '{'; }\n"
			    "\tvoid Loop() { for (int32 I = 0; I < 3; ++I) { } }\n"
			    "\tUFUNCTION(BlueprintCallable)\n"
			    "\tint32 Inline() const { return 1; }\n"
			    "\tenum class EPlain : uint8 { A, B };\n"
			    "\tUPROPERTY()\n"
			    "\tint32 Reflected;\n"
			    "};\n"
			    "inline void After() { UZRFoo* Foo = nullptr; (void)Foo; }\n");

			// FHelper, TBox and EPlain carry no reflection macro, so UZRFoo is the sole type in
			// the model.
			ASSERT_EQ(Header.Types.size(), 1u);
			const FClassInfo& Class = GetType<FClassInfo>(Header);
			ASSERT_EQ(Class.Properties.size(), 1u);
			EXPECT_EQ(Class.Properties[0].Name, "Reflected");
			// Public here means that the label survived all the function bodies and the enum
			// between it and the property.
			EXPECT_EQ(Class.Properties[0].Access, EAccess::Public);
			// Inline has a body in place of a semicolon, and still counts as one function. The
			// other member functions lack UFUNCTION and are left out.
			ASSERT_EQ(Class.Functions.size(), 1u);
			EXPECT_FALSE(Class.Functions[0].bNativeEvent);
		}

		TEST(ZRHeaderTool_Parse, ReadsFunctionDeclarations)
		{
			// The parameter list contains five commas but just two separate parameters; the others
			// sit inside TMap<FName, int32> and FVector(1, 2, 3). Reading the < of "Limit < 3" as
			// a template opener would swallow Offset.
			const FClassInfo Class = ParseOnly<FClassInfo>(MakeClass(
			    "public:\n"
			    "\tUFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category=\"AI\")\n"
			    "\tvirtual TArray<int32> Collect(const TMap<FName, int32>& Weights, bool bStrict = Limit < 3, FVector Offset = FVector(1, 2, 3)) const override;\n"
			    "\tUFUNCTION()\n"
			    "\tvoid Nothing(void);\n"));

			ASSERT_EQ(Class.Functions.size(), 2u);
			const FFunctionInfo& Collect = Class.Functions[0];
			EXPECT_EQ(Collect.Name, "Collect");
			// "virtual" is no part of the return type, which matters because thunks are written
			// from this text.
			EXPECT_EQ(Collect.ReturnType, "TArray<int32>");
			EXPECT_TRUE(Collect.bConst);
			EXPECT_TRUE(Collect.bNativeEvent);
			ASSERT_EQ(Collect.Parameters.size(), 3u);
			EXPECT_EQ(Collect.Parameters[0].TypeText, "const TMap<FName, int32>&");
			EXPECT_EQ(Collect.Parameters[0].Name, "Weights");
			// The type ends before the name, and the default value appears in neither.
			EXPECT_EQ(Collect.Parameters[1].TypeText, "bool");
			EXPECT_EQ(Collect.Parameters[1].Name, "bStrict");
			EXPECT_EQ(Collect.Parameters[2].Name, "Offset");

			const FFunctionInfo& Nothing = Class.Functions[1];
			EXPECT_FALSE(Nothing.bNativeEvent);
			EXPECT_FALSE(Nothing.bConst);
			// A lone void means no parameters, so it must not turn into a parameter of type void.
			EXPECT_TRUE(Nothing.Parameters.empty());
		}

		TEST(ZRHeaderTool_Parse, KeepsTypesInDeclarationOrder)
		{
			// An enum, a struct and a class share one list, so their relative order in the header
			// can be kept across kinds.
			const FHeaderInfo Header = ParseSnippet(
			    "UENUM()\nenum class EZRMode : uint8 { A };\n"
			    "USTRUCT()\nstruct FZRRow\n{\n\tGENERATED_BODY()\n};\n"
			    "UCLASS()\nclass UZRFoo : public UObject\n{\n\tGENERATED_BODY()\n};\n");

			ASSERT_EQ(Header.Types.size(), 3u);
			// GetType throws if the entry is of another kind, so these lines check the kind at
			// each position as well as the name.
			EXPECT_EQ(GetType<FEnumInfo>(Header, 0).Name, "EZRMode");
			EXPECT_EQ(GetType<FStructInfo>(Header, 1).Name, "FZRRow");
			EXPECT_EQ(GetType<FClassInfo>(Header, 2).Name, "UZRFoo");
		}
	}
}

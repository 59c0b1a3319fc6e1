/*
 * Supplies the vocabulary reflected types are declared with: markup that expands to nothing, body
 * macros that declare the static type accessor and befriend generated code, and the flag enums of
 * objects, classes and properties. The StaticClass, StaticStruct and StaticEnum templates are
 * declared without a general body, so each type used with them needs its own specialisation.
 * ENUM_CLASS_FLAGS follows a flag enum and gives it typed bit operators, which accessors such as
 * UObject::SetFlags rely on.
 */
#pragma once

#include "CoreTypes.h"

class UClass;
class UEnum;
class UObject;
class UScriptStruct;
class UStruct;

// Reflection markup: read by the header tool, empty for the compiler.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)

#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
// Selects the body that the header tool generated for the line this macro stands on.
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)

// Two steps again, so that macros in the argument are expanded before # turns it into text.
#define UE_INLINE_STRINGIFY_INNER(x) #x
#define UE_INLINE_STRINGIFY(x) UE_INLINE_STRINGIFY_INNER(x)
// Yields a quoted file name fit for an #include: Foo gives "Foo.gen.cpp".
#define UE_INLINE_GENERATED_CPP_BY_NAME(Name) UE_INLINE_STRINGIFY(Name.gen.cpp)

#define STRUCT_OFFSET(Struct, Member) offsetof(Struct, Member)

// The friend declaration lets the generated statics struct name private members, which taking
// their offsets requires. The expansion ends in private:, so declarations after it are private
// until the class writes its own access specifier.
#define ZR_DECLARE_CLASS_BODY(TClass, TSuperClass)       \
private:                                                 \
	friend struct Z_Construct_UClass_##TClass##_Statics; \
                                                         \
public:                                                  \
	using Super = TSuperClass;                           \
	using ThisClass = TClass;                            \
	static UClass* StaticClass();                        \
                                                         \
private:

// Sets no access specifier, so in a struct StaticStruct stays public. That member is what
// CReflectedStruct tests for when a property of this type is created.
#define ZR_DECLARE_STRUCT_BODY(TStruct)                          \
	friend struct Z_Construct_UScriptStruct_##TStruct##_Statics; \
	static UScriptStruct* StaticStruct();

/** The reflected class of T; each generated file specialises it for its own classes. */
template <class T>
UClass* StaticClass();
template <class T>
UScriptStruct* StaticStruct();
// With only a declaration here, using an enum that has no specialisation compiles but fails at
// link time.
template <class T>
UEnum* StaticEnum();

// Goes through the underlying type because | on a plain enum gives an integer that does not
// convert back, and an enum class has no | at all. RF_Public | RF_Transient gives 0x41, still an
// EObjectFlags. ~ sets bits that no enumerator names, which suits masks such as Flags &
// ~RF_Transient. It defines free functions, so it belongs at namespace scope after the enum.
#define ENUM_CLASS_FLAGS(Enum)                                                                                       \
	inline constexpr Enum operator|(Enum A, Enum B)                                                                  \
	{                                                                                                                \
		return static_cast<Enum>(static_cast<__underlying_type(Enum)>(A) | static_cast<__underlying_type(Enum)>(B)); \
	}                                                                                                                \
	inline constexpr Enum operator&(Enum A, Enum B)                                                                  \
	{                                                                                                                \
		return static_cast<Enum>(static_cast<__underlying_type(Enum)>(A) & static_cast<__underlying_type(Enum)>(B)); \
	}                                                                                                                \
	inline constexpr Enum operator~(Enum A)                                                                          \
	{                                                                                                                \
		return static_cast<Enum>(~static_cast<__underlying_type(Enum)>(A));                                          \
	}                                                                                                                \
	inline Enum& operator|=(Enum& A, Enum B)                                                                         \
	{                                                                                                                \
		return A = A | B;                                                                                            \
	}                                                                                                                \
	inline Enum& operator&=(Enum& A, Enum B)                                                                         \
	{                                                                                                                \
		return A = A & B;                                                                                            \
	}

enum EObjectFlags : uint32
{
	RF_NoFlags = 0x00000000,
	RF_Public = 0x00000001,
	RF_Standalone = 0x00000002,
	RF_MarkAsNative = 0x00000004,
	RF_Transactional = 0x00000008,
	// UObject::IsTemplate tests this bit and RF_ArchetypeObject together, as the mask 0x30.
	RF_ClassDefaultObject = 0x00000010,
	RF_ArchetypeObject = 0x00000020,
	RF_Transient = 0x00000040,
};
ENUM_CLASS_FLAGS(EObjectFlags)

/** Flags the object system keeps for itself: what garbage collection has decided. */
enum class EInternalObjectFlags : uint32
{
	None = 0,
	// Kept in the object's slot of the global array, not in the object. IsValid returns false when
	// either this or Unreachable is set.
	Garbage = 1u << 21,
	RootSet = 1u << 27,
	Unreachable = 1u << 28,
};
ENUM_CLASS_FLAGS(EInternalObjectFlags)

enum EClassFlags : uint32
{
	// HasAnyClassFlags compares the masked value with this, so one shared bit is enough.
	// SetClassFlags replaces the whole set; to add a flag, pass GetClassFlags() | Flag.
	CLASS_None = 0x00000000u,
	CLASS_Abstract = 0x00000001u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Native = 0x00000080u,
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_DefaultToInstanced = 0x00200000u,
	CLASS_HideDropDown = 0x04000000u,
	CLASS_Intrinsic = 0x10000000u,
};
ENUM_CLASS_FLAGS(EClassFlags)

enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 0x0000000000000001,
	CPF_BlueprintVisible = 0x0000000000000004,
	CPF_BlueprintReadOnly = 0x0000000000000010,
	CPF_ZeroConstructor = 0x0000000000000200,
	CPF_DisableEditOnTemplate = 0x0000000000000800,
	CPF_Transient = 0x0000000000002000,
	CPF_Config = 0x0000000000004000,
	CPF_DisableEditOnInstance = 0x0000000000010000,
	CPF_EditConst = 0x0000000000020000,
	CPF_InstancedReference = 0x0000000000080000,
	CPF_SaveGame = 0x0000000001000000,
	// This is bit 42, and the flags after it are higher still, so property flags must be carried
	// in 64 bits; a cast to uint32 would drop them.
	CPF_AdvancedDisplay = 0x0000040000000000,
	CPF_Protected = 0x0000080000000000,
	CPF_NativeAccessSpecifierPublic = 0x0010000000000000,
	CPF_NativeAccessSpecifierProtected = 0x0020000000000000,
	CPF_NativeAccessSpecifierPrivate = 0x0040000000000000,
};
ENUM_CLASS_FLAGS(EPropertyFlags)

/** Flags of text export and import; the host build knows the delimited form used inside containers. */
enum EPropertyPortFlags : int32
{
	// This enum has no ENUM_CLASS_FLAGS, so combining its values with | gives an int that needs a
	// cast back.
	PPF_None = 0x00000000,
	PPF_Delimited = 0x00000002,
};

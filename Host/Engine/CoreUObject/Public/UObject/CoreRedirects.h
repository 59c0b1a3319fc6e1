#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"

/** What a redirect renames. */
enum class ECoreRedirectFlags : uint32
{
	None = 0,
	Type_Object = 0x00000001,
	Type_Class = 0x00000002,
	Type_Struct = 0x00000004,
	Type_Enum = 0x00000008,
	Type_Package = 0x00000040,
};

/**
 * An object's name in three parts: "/Script/Package.Outer:Object" or a part of it. A part left
 * None matches any, so a redirect from "OldClass" applies in every package.
 */
struct COREUOBJECT_API FCoreRedirectObjectName
{
	FName ObjectName;
	FName OuterName;
	FName PackageName;

	FCoreRedirectObjectName() = default;
	FCoreRedirectObjectName(FName InObjectName, FName InOuterName, FName InPackageName);
	/** Parses "/Script/Package.Object", "/Script/Package.Outer:Object", "Outer.Object" or "Object". */
	explicit FCoreRedirectObjectName(const FString& InString);

	/** The name in the form it was parsed from. */
	FString ToString() const;
	/** True when every part this name sets equals Other's. */
	bool Matches(const FCoreRedirectObjectName& Other) const;
	bool IsNull() const { return ObjectName.IsNone() && OuterName.IsNone() && PackageName.IsNone(); }

	bool operator==(const FCoreRedirectObjectName& Other) const;
	bool operator!=(const FCoreRedirectObjectName& Other) const { return !(*this == Other); }
};

/** One renaming: objects of a type known by OldName are now NewName. */
struct COREUOBJECT_API FCoreRedirect
{
	ECoreRedirectFlags RedirectFlags = ECoreRedirectFlags::None;
	FCoreRedirectObjectName OldName;
	FCoreRedirectObjectName NewName;

	FCoreRedirect(ECoreRedirectFlags InRedirectFlags, const FString& InOldName, const FString& InNewName);

	/** Name with each part this redirect changes replaced by the new one. */
	FCoreRedirectObjectName RedirectName(const FCoreRedirectObjectName& OldObjectName) const;
};

/**
 * The renamings every lookup by name consults once the name itself finds nothing, as a project's
 * config or a module's start-up registers them, so that content saved with old names still loads.
 */
struct COREUOBJECT_API FCoreRedirects
{
	/** The name OldObjectName is redirected to for Type, or OldObjectName when no redirect applies. */
	static FCoreRedirectObjectName GetRedirectedName(ECoreRedirectFlags Type, const FCoreRedirectObjectName& OldObjectName);
	/** Registers Redirects, remembered under SourceString (who added them). */
	static bool AddRedirectList(const TArray<FCoreRedirect>& Redirects, const FString& SourceString);
	/** Takes back redirects that SourceString added. */
	static bool RemoveRedirectList(const TArray<FCoreRedirect>& Redirects, const FString& SourceString);
};

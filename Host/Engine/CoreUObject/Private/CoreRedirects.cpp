/*
 * Keeps a process-wide list of name redirects and answers which new name an old object name now
 * goes by. A name is split into package, outer and object parts, and a redirect may leave parts of
 * its old name unset to match more broadly. Lookups scan the list in the order of registration,
 * and the first match rewrites the name. Each entry carries the source string it was added under,
 * which removal must give again. Nothing here locks the list.
 */
#include "UObject/CoreRedirects.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
	struct FRegisteredRedirect
	{
		FCoreRedirect Redirect;
		FString Source;
	};

	// A function-local static is built on first use, so redirects can be added even while other
	// globals are still being initialized.
	std::vector<FRegisteredRedirect>& GetRegistered()
	{
		static std::vector<FRegisteredRedirect> Registered;
		return Registered;
	}

	// One-sided: None in Required accepts anything, but None in Given meets only a None
	// requirement.
	bool PartMatches(FName Required, FName Given)
	{
		return Required.IsNone() || Required == Given;
	}

	bool IsOfType(ECoreRedirectFlags Flags, ECoreRedirectFlags Type)
	{
		return (static_cast<uint32>(Flags) & static_cast<uint32>(Type)) != 0;
	}

	bool IsSame(const FCoreRedirect& A, const FCoreRedirect& B)
	{
		return A.RedirectFlags == B.RedirectFlags && A.OldName == B.OldName && A.NewName == B.NewName;
	}
}

FCoreRedirectObjectName::FCoreRedirectObjectName(FName InObjectName, FName InOuterName, FName InPackageName)
    : ObjectName(InObjectName)
    , OuterName(InOuterName)
    , PackageName(InPackageName)
{
}

// The first dot ends the package and the last dot or colon starts the object, so "/Game/P.A.B:C"
// gives package "/Game/P", outer "A.B" and object "C". Without a leading slash no package is set.
FCoreRedirectObjectName::FCoreRedirectObjectName(const FString& InString)
{
	std::string Rest = InString.ToStdString();
	if (!Rest.empty() && Rest[0] == '/')
	{
		const size_t Dot = Rest.find('.');
		PackageName = FName(Rest.substr(0, Dot).c_str());
		Rest = Dot == std::string::npos ? std::string() : Rest.substr(Dot + 1);
	}
	const size_t Separator = Rest.find_last_of(".:");
	if (Separator != std::string::npos)
	{
		OuterName = FName(Rest.substr(0, Separator).c_str());
		Rest = Rest.substr(Separator + 1);
	}
	if (!Rest.empty())
	{
		ObjectName = FName(Rest.c_str());
	}
}

FString FCoreRedirectObjectName::ToString() const
{
	FString Text;
	if (!PackageName.IsNone())
	{
		Text += PackageName.ToString();
	}
	if (!OuterName.IsNone())
	{
		Text += (Text.IsEmpty() ? "" : ".") + OuterName.ToString();
	}
	if (!ObjectName.IsNone())
	{
		Text += (Text.IsEmpty() ? "" : (OuterName.IsNone() ? "." : ":")) + ObjectName.ToString();
	}
	return Text;
}

bool FCoreRedirectObjectName::Matches(const FCoreRedirectObjectName& Other) const
{
	return PartMatches(ObjectName, Other.ObjectName) && PartMatches(OuterName, Other.OuterName) && PartMatches(PackageName, Other.PackageName);
}

bool FCoreRedirectObjectName::operator==(const FCoreRedirectObjectName& Other) const
{
	return ObjectName == Other.ObjectName && OuterName == Other.OuterName && PackageName == Other.PackageName;
}

FCoreRedirect::FCoreRedirect(ECoreRedirectFlags InRedirectFlags, const FString& InOldName, const FString& InNewName)
    : RedirectFlags(InRedirectFlags)
    , OldName(InOldName)
    , NewName(InNewName)
{
}

FCoreRedirectObjectName FCoreRedirect::RedirectName(const FCoreRedirectObjectName& OldObjectName) const
{
	FCoreRedirectObjectName Redirected = OldObjectName;
	// Only parts that differ between the two names are written, so those the redirect leaves alone
	// keep the caller's values. A part set in OldName but None in NewName is cleared.
	if (OldName.ObjectName != NewName.ObjectName)
	{
		Redirected.ObjectName = NewName.ObjectName;
	}
	if (OldName.OuterName != NewName.OuterName)
	{
		Redirected.OuterName = NewName.OuterName;
	}
	if (OldName.PackageName != NewName.PackageName)
	{
		Redirected.PackageName = NewName.PackageName;
	}
	return Redirected;
}

FCoreRedirectObjectName FCoreRedirects::GetRedirectedName(ECoreRedirectFlags Type, const FCoreRedirectObjectName& OldObjectName)
{
	for (const FRegisteredRedirect& Entry : GetRegistered())
	{
		if (IsOfType(Entry.Redirect.RedirectFlags, Type) && Entry.Redirect.OldName.Matches(OldObjectName))
		{
			// The result is not looked up again, so chained redirects are not followed.
			return Entry.Redirect.RedirectName(OldObjectName);
		}
	}
	return OldObjectName;
}

bool FCoreRedirects::AddRedirectList(const TArray<FCoreRedirect>& Redirects, const FString& SourceString)
{
	bool bAllValid = true;
	for (const FCoreRedirect& Redirect : Redirects)
	{
		if (Redirect.OldName.IsNull() || Redirect.NewName.IsNull())
		{
			// A null name skips just this entry; the valid ones stay registered even though the
			// call returns false.
			bAllValid = false;
			continue;
		}
		GetRegistered().push_back({Redirect, SourceString});
	}
	return bAllValid;
}

bool FCoreRedirects::RemoveRedirectList(const TArray<FCoreRedirect>& Redirects, const FString& SourceString)
{
	std::vector<FRegisteredRedirect>& Registered = GetRegistered();
	const size_t Before = Registered.size();
	for (const FCoreRedirect& Redirect : Redirects)
	{
		// Erases every copy of the redirect under this source, since adding does not filter
		// duplicates.
		std::erase_if(Registered, [&](const FRegisteredRedirect& Entry)
		              { return Entry.Source.Equals(SourceString) && IsSame(Entry.Redirect, Redirect); });
	}
	return Registered.size() != Before;
}

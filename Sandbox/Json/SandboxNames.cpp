/*
 * Keeps names unique when case is ignored, by remembering the first spelling and place claimed
 * under each lower-case form.
 */
#include "SandboxNames.h"

#include "SandboxJson.h"
#include "SandboxText.h"

bool IsNoName(const std::string& Name)
{
	return Name.empty() || SandboxText::Lowercase(Name) == "none";
}

FSandboxNameSet::FSandboxNameSet(const char* InKind, const char* InPlural)
    : Kind(InKind)
    , Plural(InPlural)
{
}

void FSandboxNameSet::Claim(const std::string& Name, const FSandboxJson& Place)
{
	// An existing entry stays untouched: after "Guard", claiming "guard" gets back the first
	// claim, whose spelling and path the failure message then quotes.
	const auto [It, bNew] = Claimed.emplace(SandboxText::Lowercase(Name), FClaimed{Name, Place.GetPath()});
	if (bNew)
	{
		return;
	}
	const FClaimed& First = It->second;
	if (First.Name == Name)
	{
		Place.Fail("two " + std::string(Plural) + " are named '" + Name + "' (the first at " + First.Path + ")");
	}
	Place.Fail("'" + Name + "' differs only in case from the " + Kind + " '" + First.Name + "' (at " + First.Path + "): the engine's names ignore case, so the two would be one");
}

/*
 * Turns a class name that a redirect knows into the present one, and notes the old name in the log
 * of the innermost FScope on the thread. Scopes nest, each restoring the log it replaced. A name
 * that leads to no class comes back unchanged.
 */
#include "SandboxClassRedirects.h"

#include "SandboxJson.h"
#include "UObject/Class.h"
#include "UObject/CoreRedirects.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>

namespace
{
	thread_local FSandboxClassRedirects* CurrentLog = nullptr;

	bool IsClass(const std::string& Name)
	{
		return StaticFindObject(UClass::StaticClass(), nullptr, Name.c_str()) != nullptr;
	}
}

FSandboxClassRedirects::FScope::FScope(FSandboxClassRedirects& Log)
    : Previous(CurrentLog)
{
	CurrentLog = &Log;
}

FSandboxClassRedirects::FScope::~FScope()
{
	CurrentLog = Previous;
}

std::string FSandboxClassRedirects::Resolve(const std::string& Name, const FSandboxJson& Place)
{
	if (Name.empty() || IsClass(Name))
	{
		return Name;
	}
	const FCoreRedirectObjectName OldName{FString(Name)};
	const FCoreRedirectObjectName NewName = FCoreRedirects::GetRedirectedName(ECoreRedirectFlags::Type_Class, OldName);
	const std::string NewPath = NewName.ToString().ToStdString();
	// A redirect whose target is not registered is ignored, so a later error can show the name the
	// scenario wrote.
	if (NewName == OldName || !IsClass(NewPath))
	{
		return Name;
	}
	const std::string NewClassName = NewName.ObjectName.ToString().ToStdString();
	// Outside a scope the name still resolves, but nothing is noted.
	if (CurrentLog)
	{
		CurrentLog->Note(OldName.ObjectName.ToString().ToStdString(), NewClassName, Place);
	}
	return Name[0] == '/' ? NewPath : NewClassName;
}

std::string FSandboxClassRedirects::ResolveAttribute(const std::string& Text, const FSandboxJson& Place)
{
	// The last dot splits off the attribute, so in "/Script/Package.Set.Attribute" the earlier dot
	// stays with the class path.
	const size_t Dot = Text.rfind('.');
	if (Dot == std::string::npos)
	{
		return Text;
	}
	return Resolve(Text.substr(0, Dot), Place) + Text.substr(Dot);
}

void FSandboxClassRedirects::Note(const std::string& OldName, const std::string& NewName, const FSandboxJson& Place)
{
	const bool bMet = std::any_of(Uses.begin(), Uses.end(), [&OldName](const FUse& Use)
	                              { return Use.OldName == OldName; });
	if (!bMet)
	{
		Uses.push_back({OldName, NewName, Place.GetPath()});
	}
}

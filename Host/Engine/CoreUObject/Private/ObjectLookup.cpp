/*
 * Finds objects by name or path, creates packages on demand and lists objects by outer or class.
 * Single names go to the hash tables, while the listing functions walk the whole object array. A
 * full path is resolved from the package inwards, one outer at a time, and fails as soon as one is
 * missing.
 */
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObjectHash.h"

#include <string>

namespace
{
	bool IsInside(const UObject* Object, const UObject* Outer)
	{
		for (const UObject* Current = Object->GetOuter(); Current; Current = Current->GetOuter())
		{
			if (Current == Outer)
			{
				return true;
			}
		}
		return false;
	}

	/** Moves the first name of "Outer:Inner" (or "Outer.Inner") out of Path into OutOuter; false when Path is one name. */
	bool SplitOffOuter(FString& Path, FString& OutOuter)
	{
		const std::string& Text = Path.ToStdString();
		const size_t At = Text.find_first_of(".:");
		if (At == std::string::npos)
		{
			return false;
		}
		// Text may refer to Path's own storage, so the outer is taken out before Path is
		// overwritten.
		OutOuter = FString(Text.substr(0, At));
		Path = FString(Text.substr(At + 1));
		return true;
	}

	template <typename FunctorType>
	void ForEachObject(FunctorType&& Visit)
	{
		FUObjectArray& Array = GUObjectArray;
		// Num is read again at each step, so objects added by Visit are reached too if they land
		// in later slots. Freed slots hold null.
		for (int32 Index = 0; Index < Array.Num(); ++Index)
		{
			if (UObject* Object = Array.GetItem(Index)->Object)
			{
				Visit(Object);
			}
		}
	}
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	return static_cast<UPackage*>(StaticFindObject(UPackage::StaticClass(), InOuter, PackageName));
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	if (UPackage* Existing = FindPackage(nullptr, PackageName))
	{
		return Existing;
	}
	return NewObject<UPackage>(nullptr, UPackage::StaticClass(), FName(PackageName), RF_Public | RF_Standalone);
}

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = nullptr;
	if (!TransientPackage)
	{
		TransientPackage = CreatePackage("/Engine/Transient");
		// The pointer is cached for the whole run, so the package is rooted to keep a garbage mark
		// from getting it collected.
		TransientPackage->AddToRoot();
	}
	return TransientPackage;
}

UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name)
{
	FString OuterName;
	FString ObjectName(Name);
	// "/Script/Package.Object" names the outer package and the object inside it, and
	// "/Engine/Transient.World:Actor:Component" each outer further in, as GetPathName writes them.
	if (!InOuter && ObjectName.StartsWith("/") && ObjectName.Split(".", &OuterName, &ObjectName))
	{
		InOuter = FindPackage(nullptr, *OuterName);
		// For "World:Actor:Component" the loop steps into World, then Actor, and leaves
		// "Component" as the name to find. The outers may be of any class; Class filters only the
		// last name.
		while (InOuter && SplitOffOuter(ObjectName, OuterName))
		{
			InOuter = StaticFindObjectFastInternal(nullptr, InOuter, FName(*OuterName));
		}
		if (!InOuter)
		{
			return nullptr;
		}
	}
	// With no outer given and no path in Name, an object of that name under any outer can match.
	return StaticFindObjectFastInternal(Class, InOuter, FName(*ObjectName));
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects)
{
	ForEachObject([&](UObject* Object)
	              {
		// Results is appended to, not cleared. A null Outer gives only top-level objects, even
		// with nesting on, because IsInside stops at null.
		if (Object->GetOuter() == Outer || (bIncludeNestedObjects && IsInside(Object, Outer)))
		{
			Results.Add(Object);
		} });
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses)
{
	ForEachObject([&](UObject* Object)
	              {
		if (bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor)
		{
			Results.Add(Object);
		} });
}

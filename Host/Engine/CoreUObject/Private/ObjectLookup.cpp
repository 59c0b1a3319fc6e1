#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObjectHash.h"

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

	template <typename FunctorType>
	void ForEachObject(FunctorType&& Visit)
	{
		FUObjectArray& Array = GUObjectArray;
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
		TransientPackage->AddToRoot();
	}
	return TransientPackage;
}

UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name)
{
	FString OuterName;
	FString ObjectName(Name);
	// "/Script/Package.Object" names the outer package and the object inside it.
	if (!InOuter && ObjectName.StartsWith("/") && ObjectName.Split(".", &OuterName, &ObjectName))
	{
		InOuter = FindPackage(nullptr, *OuterName);
		if (!InOuter)
		{
			return nullptr;
		}
	}
	return StaticFindObjectFastInternal(Class, InOuter, FName(*ObjectName));
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects)
{
	ForEachObject([&](UObject* Object)
	              {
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

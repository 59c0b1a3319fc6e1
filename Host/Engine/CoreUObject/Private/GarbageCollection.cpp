#include "UObject/Class.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <unordered_set>

namespace
{
	bool IsMarkedForCollection(const UObject* Object)
	{
		for (const UObject* Current = Object; Current; Current = Current->GetOuter())
		{
			// The test is repeated for each outer, so an unmarked object goes with a marked outer.
			// RootSet cancels the mark only on the object that carries it.
			if (Current->HasAnyInternalFlags(EInternalObjectFlags::Garbage) && !Current->HasAnyInternalFlags(EInternalObjectFlags::RootSet))
			{
				return true;
			}
		}
		return false;
	}

	bool IsOfDoomedClass(const UObject* Object, const std::unordered_set<const UObject*>& DoomedClasses)
	{
		for (const UStruct* Class = Object->GetClass(); Class; Class = Class->GetSuperStruct())
		{
			if (DoomedClasses.count(Class) != 0)
			{
				return true;
			}
		}
		return false;
	}

	/**
	 * The collector here traces no references, so it cannot keep a class alive for its objects, as
	 * the engine's does: objects of a class being collected (a class made at run time, with its
	 * package) go with it, and what is inside them too.
	 */
	void AddObjectsOfDoomedClasses(TArray<UObject*>& Doomed)
	{
		std::unordered_set<const UObject*> DoomedClasses;
		for (const UObject* Object : Doomed)
		{
			if (Object->IsA(UClass::StaticClass()))
			{
				DoomedClasses.insert(Object);
			}
		}
		if (DoomedClasses.empty())
		{
			return;
		}
		std::unordered_set<const UObject*> DoomedSet(Doomed.begin(), Doomed.end());
		FUObjectArray& Array = GUObjectArray;
		for (int32 Index = 0; Index < Array.Num(); ++Index)
		{
			UObject* Object = Array.GetItem(Index)->Object;
			if (!Object || DoomedSet.count(Object) != 0)
			{
				continue;
			}
			for (const UObject* Current = Object; Current; Current = Current->GetOuter())
			{
				if (IsOfDoomedClass(Current, DoomedClasses))
				{
					Doomed.Add(Object);
					break;
				}
			}
		}
	}

	/** Classes last, so that no object is freed after the class it is of. */
	void DeleteObjects(const TArray<UObject*>& Doomed)
	{
		TArray<UObject*> Classes;
		for (UObject* Object : Doomed)
		{
			if (Object->IsA(UClass::StaticClass()))
			{
				Classes.Add(Object);
			}
			else
			{
				delete Object;
			}
		}
		for (UObject* Class : Classes)
		{
			delete Class;
		}
	}

	// Value is the address of the property's own value. Arrays and structs are entered
	// recursively; an array keeps its length and gets null elements.
	void ClearReferences(const FProperty* Property, void* Value, const std::unordered_set<const UObject*>& Doomed)
	{
		if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
		{
			if (Doomed.count(ObjectProperty->GetObjectPropertyValue(Value)) != 0)
			{
				ObjectProperty->SetObjectPropertyValue(Value, nullptr);
			}
		}
		else if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			for (int32 Index = 0; Index < ArrayProperty->Num(Value); ++Index)
			{
				ClearReferences(ArrayProperty->Inner, ArrayProperty->GetElement(Value, Index), Doomed);
			}
		}
		else if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
		{
			for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
			{
				ClearReferences(*It, It->ContainerPtrToValuePtr(Value), Doomed);
			}
		}
	}
}

void CollectGarbage(EObjectFlags KeepFlags, bool /*bPerformFullPurge*/)
{
	FUObjectArray& Array = GUObjectArray;
	TArray<UObject*> Doomed;
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		UObject* Object = Array.GetItem(Index)->Object;
		if (Object && !Object->HasAnyFlags(KeepFlags) && IsMarkedForCollection(Object))
		{
			Doomed.Add(Object);
		}
	}
	if (Doomed.IsEmpty())
	{
		return;
	}
	AddObjectsOfDoomedClasses(Doomed);

	// Reflected references to collected objects are cleared, as the engine's collector does for
	// objects marked as garbage; plain pointers are left dangling, as they are there.
	const std::unordered_set<const UObject*> DoomedSet(Doomed.begin(), Doomed.end());
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		UObject* Object = Array.GetItem(Index)->Object;
		if (Object && DoomedSet.count(Object) == 0 && Object->GetClass())
		{
			for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
			{
				ClearReferences(*It, It->ContainerPtrToValuePtr(Object), DoomedSet);
			}
		}
	}

	for (UObject* Object : Doomed)
	{
		Object->SetInternalFlags(EInternalObjectFlags::Unreachable);
		Object->BeginDestroy();
	}
	DeleteObjects(Doomed);
}

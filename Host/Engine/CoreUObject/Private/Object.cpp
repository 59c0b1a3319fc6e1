/*
 * Implements object construction, identity and weak references. StaticConstructObject_Internal
 * builds an initializer, makes it current for the constructor call and then runs
 * PostInitProperties. The UObject constructor copies its identity from that initializer and enters
 * the object into the object array and the name hash; the destructor undoes both. Internal flags
 * live in the array slot, where weak pointers also find the serial number they compare.
 */
#include "UObject/Object.h"

#include "Misc/AssertionMacros.h"
#include "ObjectConstruction.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObjectHash.h"

namespace
{
	/** Initializers of the constructions under way, innermost last. */
	TArray<const FObjectInitializer*>& GetConstructionStack()
	{
		// A stack is needed because a constructor may itself create objects; the outer
		// construction's initializer becomes current again afterwards.
		static TArray<const FObjectInitializer*> Stack;
		return Stack;
	}
}

FScopedObjectConstruction::FScopedObjectConstruction(const FObjectInitializer& Initializer)
{
	GetConstructionStack().Add(&Initializer);
}

FScopedObjectConstruction::~FScopedObjectConstruction()
{
	GetConstructionStack().RemoveAt(GetConstructionStack().Num() - 1);
}

const FObjectInitializer& FObjectInitializer::Get()
{
	// The default constructor of UObject works only while an FScopedObjectConstruction is alive.
	check(!GetConstructionStack().IsEmpty());
	return *GetConstructionStack().Last();
}

UObject::UObject()
    : UObject(FObjectInitializer::Get())
{
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
    : ObjectFlags(ObjectInitializer.Flags)
    , ClassPrivate(ObjectInitializer.Class)
    , NamePrivate(ObjectInitializer.Name)
    , OuterPrivate(ObjectInitializer.Outer)
{
	InternalIndex = GUObjectArray.Add(this);
	// Hashing reads the name and outer, so both must already be set.
	HashObject(this);
	const_cast<FObjectInitializer&>(ObjectInitializer).Obj = this;
}

UObject::~UObject()
{
	if (InternalIndex != INDEX_NONE)
	{
		UnhashObject(this);
		GUObjectArray.Free(InternalIndex);
	}
}

FString UObject::GetPathName() const
{
	if (!OuterPrivate)
	{
		return GetName();
	}
	// The first step below the top-level object uses ".", deeper ones ":", as in
	// "/Engine/Transient.World:Actor".
	const TCHAR* Separator = OuterPrivate->GetOuter() ? ":" : ".";
	return OuterPrivate->GetPathName() + Separator + GetName();
}

UPackage* UObject::GetPackage() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return Top->IsA(UPackage::StaticClass()) ? static_cast<UPackage*>(const_cast<UObject*>(Top)) : nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return ClassPrivate && SomeBase && ClassPrivate->IsChildOf(SomeBase);
}

bool UObject::HasAnyInternalFlags(EInternalObjectFlags Flags) const
{
	const FUObjectArray::FItem* Item = GUObjectArray.GetItem(InternalIndex);
	return Item && Item->HasAnyFlags(Flags);
}

void UObject::SetInternalFlags(EInternalObjectFlags Flags) const
{
	if (FUObjectArray::FItem* Item = GUObjectArray.GetItem(InternalIndex))
	{
		Item->Flags |= Flags;
	}
}

void UObject::ClearInternalFlags(EInternalObjectFlags Flags) const
{
	if (FUObjectArray::FItem* Item = GUObjectArray.GetItem(InternalIndex))
	{
		Item->Flags &= ~Flags;
	}
}

void UObject::MarkAsGarbage()
{
	SetInternalFlags(EInternalObjectFlags::Garbage);
}

void UObject::ClearGarbage()
{
	ClearInternalFlags(EInternalObjectFlags::Garbage);
}

UWorld* UObject::GetWorld() const
{
	// The search climbs the outers and ends with null at the top unless an override supplies a
	// world. It stops at an outer already flagged for deletion.
	if (OuterPrivate && !HasAnyFlags(RF_ClassDefaultObject) && !OuterPrivate->IsUnreachable())
	{
		return OuterPrivate->GetWorld();
	}
	return nullptr;
}

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	if (Object && Object->GetUniqueID() != INDEX_NONE)
	{
		ObjectIndex = Object->GetUniqueID();
		ObjectSerialNumber = GUObjectArray.GetItem(ObjectIndex)->SerialNumber;
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* FWeakObjectPtr::Get() const
{
	// The slot is the object's own, so its flags are read here rather than looked up again.
	const FUObjectArray::FItem* Item = GUObjectArray.GetItem(ObjectIndex);
	// A reused slot holds another serial number: a pointer saved with slot 5 and serial 12 yields
	// null once slot 5 is refilled with serial 40.
	if (!Item || Item->SerialNumber != ObjectSerialNumber || !Item->Object || Item->HasAnyFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable))
	{
		return nullptr;
	}
	return Item->Object;
}

UObject* StaticConstructObject_Internal(const UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
	if (!Class || !Class->ClassConstructor || (Class->HasAnyClassFlags(CLASS_Abstract) && !(Flags & RF_ClassDefaultObject)))
	{
		return nullptr;
	}
	if (Name.IsNone())
	{
		// One counter serves all classes: an unnamed Foo may become Foo_0 and the next unnamed Bar
		// Bar_1.
		static int32 NameSuffix = 0;
		Name = FName(*FString::Printf("%s_%d", *Class->GetName(), NameSuffix++));
	}
	const FObjectInitializer Initializer(nullptr, const_cast<UClass*>(Class), Outer, Name, Flags);
	UObject* Object = nullptr;
	{
		FScopedObjectConstruction Scope(Initializer);
		Object = Class->ClassConstructor(Initializer);
	}
	// Runs after the constructor has returned, so virtual calls reach the most derived class.
	Object->PostInitProperties();
	return Object;
}

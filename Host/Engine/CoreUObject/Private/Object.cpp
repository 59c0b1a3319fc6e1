#include "UObject/Object.h"

#include "Misc/AssertionMacros.h"
#include "ObjectConstruction.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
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

namespace
{
	/** What a new object of Class starts from when no template is given; see StaticConstructObject_Internal. */
	const UObject* DefaultArchetypeOf(const UClass* Class, EObjectFlags Flags)
	{
		if (Class->HasAnyClassFlags(CLASS_Native))
		{
			return nullptr;
		}
		if (Flags & RF_ClassDefaultObject)
		{
			const UClass* Super = Class->GetSuperClass();
			return Super ? Super->GetDefaultObject() : nullptr;
		}
		return Class->GetDefaultObject();
	}

	bool IsSubobjectOf(const FProperty& Property, const void* Value, const UObject* Archetype)
	{
		if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(&Property))
		{
			const UObject* Object = ObjectProperty->GetObjectPropertyValue(Value);
			return Object && Object->GetOuter() == Archetype;
		}
		if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(&Property))
		{
			for (int32 Index = 0; Index < ArrayProperty->Num(Value); ++Index)
			{
				if (IsSubobjectOf(*ArrayProperty->Inner, ArrayProperty->GetElement(Value, Index), Archetype))
				{
					return true;
				}
			}
		}
		return false;
	}

	/**
	 * Whether the archetype's value refers to one of its own subobjects (a root component, the list
	 * of its components): the engine instances those for the new object, and here its constructor
	 * has already made its own, so the value is not copied.
	 */
	bool HoldsSubobjectOf(const FProperty& Property, const UObject* Archetype)
	{
		return IsSubobjectOf(Property, Property.ContainerPtrToValuePtr(Archetype), Archetype);
	}

	/** The properties both have: the new object's class's, or those of the super class whose default object is the archetype. */
	void CopyArchetypeValues(const UObject* Archetype, UObject* Object)
	{
		const UClass* Shared = Archetype->IsA(Object->GetClass()) ? Object->GetClass() : Archetype->GetClass();
		for (TFieldIterator<FProperty> It(Shared); It; ++It)
		{
			if (!HoldsSubobjectOf(**It, Archetype))
			{
				It->CopyCompleteValue_InContainer(Object, Archetype);
			}
		}
	}
}

UObject* StaticConstructObject_Internal(const UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags, const UObject* Template)
{
	if (!Class || !Class->ClassConstructor || (Class->HasAnyClassFlags(CLASS_Abstract) && !(Flags & RF_ClassDefaultObject)))
	{
		return nullptr;
	}
	const UObject* Archetype = Template ? Template : DefaultArchetypeOf(Class, Flags);
	// The archetype's properties are copied, so they must all be the new object's: a template is of the
	// class (or below it), and a default object's archetype is its super class's default object.
	if (Archetype && !(Archetype->IsA(Class) || ((Flags & RF_ClassDefaultObject) && Class->IsChildOf(Archetype->GetClass()))))
	{
		return nullptr;
	}
	if (Name.IsNone())
	{
		static int32 NameSuffix = 0;
		Name = FName(*FString::Printf("%s_%d", *Class->GetName(), NameSuffix++));
	}
	const FObjectInitializer Initializer(nullptr, const_cast<UClass*>(Class), Outer, Name, Flags);
	UObject* Object = nullptr;
	{
		FScopedObjectConstruction Scope(Initializer);
		Object = Class->ClassConstructor(Initializer);
	}
	if (Archetype)
	{
		CopyArchetypeValues(Archetype, Object);
	}
	Object->PostInitProperties();
	return Object;
}

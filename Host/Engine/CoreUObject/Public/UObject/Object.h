#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "UObject/UObjectArray.h"
#include "UObject/WeakObjectPtr.h"

class FObjectInitializer;
class UPackage;
class UWorld;

/**
 * The base of every engine object. An object knows its class, name and outer, sits in the global
 * object array (which is what weak references resolve through) and carries the flags garbage
 * collection decides on.
 */
class COREUOBJECT_API UObject
{
public:
	using ThisClass = UObject;

	/** Both forms read the object's identity from the construction under way in NewObject. */
	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;
	virtual ~UObject();

	/**
	 * Objects come from pools by size, as the engine's binned allocator hands out its small blocks:
	 * objects made one after another lie side by side, whatever else was allocated between them.
	 */
	static void* operator new(size_t Size);
	static void operator delete(void* Memory, size_t Size);

	static UClass* StaticClass();

	UClass* GetClass() const { return ClassPrivate; }
	UObject* GetOuter() const { return OuterPrivate; }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	/** "/Script/Package.Object" for objects in a package, outer names joined with '.' otherwise. */
	FString GetPathName() const;
	UPackage* GetPackage() const;
	template <class T>
	T* GetTypedOuter() const
	{
		for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			if (Outer->IsA(::StaticClass<T>()))
			{
				return static_cast<T*>(Outer);
			}
		}
		return nullptr;
	}

	bool IsA(const UClass* SomeBase) const;
	template <class T>
	bool IsA() const
	{
		return IsA(::StaticClass<T>());
	}

	EObjectFlags GetFlags() const { return ObjectFlags; }
	bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != RF_NoFlags; }
	void SetFlags(EObjectFlags Flags) { ObjectFlags |= Flags; }
	void ClearFlags(EObjectFlags Flags) { ObjectFlags &= ~Flags; }
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

	bool HasAnyInternalFlags(EInternalObjectFlags Flags) const;
	void SetInternalFlags(EInternalObjectFlags Flags) const;
	void ClearInternalFlags(EInternalObjectFlags Flags) const;
	/** Marks the object for collection: it fails IsValid and weak references stop resolving it. */
	void MarkAsGarbage();
	void ClearGarbage();
	bool IsUnreachable() const { return HasAnyInternalFlags(EInternalObjectFlags::Unreachable); }
	void AddToRoot() { SetInternalFlags(EInternalObjectFlags::RootSet); }
	void RemoveFromRoot() { ClearInternalFlags(EInternalObjectFlags::RootSet); }

	/** Index in the global object array. */
	int32 GetUniqueID() const { return InternalIndex; }

	/** The world this object lives in, found through its outers; null for templates. */
	virtual UWorld* GetWorld() const;
	virtual void PostInitProperties() {}
	/** Called when the object is about to be freed by garbage collection. */
	virtual void BeginDestroy() {}

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false);

private:
	friend class FObjectInitializer;
	friend class FUObjectArray;
	friend struct FObjectBootstrap;

	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
};

template <>
COREUOBJECT_API UClass* StaticClass<UObject>();

/** False for null and for objects marked as garbage or unreachable. Safe on such objects; inline, as the engine's. */
inline bool IsValid(const UObject* Test)
{
	if (!Test)
	{
		return false;
	}
	const FUObjectArray::FItem* Item = GUObjectArray.GetItem(Test->GetUniqueID());
	return !Item || !Item->HasAnyFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable);
}

template <class T>
T* GetValid(T* Test)
{
	return IsValid(Test) ? Test : nullptr;
}

template <class T>
bool IsValid(const TObjectPtr<T>& Test)
{
	return IsValid(Test.Get());
}

#include "UObject/UObjectGlobals.h"

template <class TReturnType>
TReturnType* UObject::CreateDefaultSubobject(FName SubobjectName, bool bTransient)
{
	return NewObject<TReturnType>(this, ::StaticClass<TReturnType>(), SubobjectName, bTransient ? RF_Transient : RF_NoFlags);
}

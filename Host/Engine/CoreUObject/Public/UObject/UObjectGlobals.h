#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UObject;
class UPackage;

/**
 * What a constructor is told about the object it builds. NewObject pushes one for the duration of
 * the constructor, so default constructors find it too.
 */
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
	    : Obj(InObj)
	    , Class(InClass)
	    , Outer(InOuter)
	    , Name(InName)
	    , Flags(InFlags)
	{
	}

	/** The initializer of the construction under way. */
	static const FObjectInitializer& Get();

	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, bool bTransient = false) const;

private:
	friend class UObject;
	friend class FScopedObjectConstruction;

	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
};

/**
 * Builds an object of Class (which must be a T and not abstract) inside Outer. After the native
 * constructor the object takes the property values of its archetype: Template when given (an
 * object of Class or of a subclass), else the class default object of a class made at run time
 * (or, for that default object itself, its super class's). A native class's default object holds
 * what its constructor sets, so objects of native classes keep what the constructor made. Null for
 * a class that cannot be built or a template of another class.
 */
COREUOBJECT_API UObject* StaticConstructObject_Internal(const UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags, const UObject* Template = nullptr);

COREUOBJECT_API UPackage* GetTransientPackage();
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);

/** An object by name inside Outer (any outer when null), or by "/Script/Package.Name" path. */
COREUOBJECT_API UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name);
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true);
COREUOBJECT_API void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true);

/**
 * Frees every object marked as garbage, and everything inside such an object, then clears the
 * reflected references that pointed at them. Weak references to them stop resolving.
 */
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);

/** Registers the reflected types compiled into a module when it loads (all modules when None). */
COREUOBJECT_API void ProcessNewlyLoadedUObjects(FName ModuleName = NAME_None);

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	return static_cast<T*>(StaticConstructObject_Internal(Class, Outer, Name, Flags, Template));
}

template <class T>
T* NewObject(UObject* Outer = reinterpret_cast<UObject*>(GetTransientPackage()))
{
	return NewObject<T>(Outer, ::StaticClass<T>());
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	return NewObject<T>(Outer, ::StaticClass<T>(), Name, Flags, Template);
}

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name)
{
	return static_cast<T*>(StaticFindObject(::StaticClass<T>(), Outer, Name));
}

template <class TReturnType>
TReturnType* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, bool bTransient) const
{
	return NewObject<TReturnType>(InOuter, ::StaticClass<TReturnType>(), SubobjectName, bTransient ? RF_Transient : RF_NoFlags);
}

#pragma once

#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"
#include "UObjectHash.h"

/** Makes an initializer current while a constructor runs. */
class FScopedObjectConstruction
{
public:
	explicit FScopedObjectConstruction(const FObjectInitializer& Initializer);
	~FScopedObjectConstruction();
	FScopedObjectConstruction(const FScopedObjectConstruction&) = delete;
	FScopedObjectConstruction& operator=(const FScopedObjectConstruction&) = delete;
};

/** Late identity for the objects that describe types, which exist before their own class does. */
struct FObjectBootstrap
{
	static void SetClassAndOuter(UObject* Object, UClass* Class, UObject* Outer)
	{
		// The outer is part of the object's hash.
		UnhashObject(Object);
		Object->ClassPrivate = Class;
		Object->OuterPrivate = Outer;
		HashObject(Object);
	}
};

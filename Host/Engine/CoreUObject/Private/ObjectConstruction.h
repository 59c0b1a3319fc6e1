#pragma once

#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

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
		Object->ClassPrivate = Class;
		Object->OuterPrivate = Outer;
	}
};

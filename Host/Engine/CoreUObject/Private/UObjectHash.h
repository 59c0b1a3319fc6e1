#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

class UClass;
class UObject;

/** Every live object by name, and by outer and name, as the engine's object hash tables keep them. */
void HashObject(UObject* Object);
void UnhashObject(UObject* Object);

/**
 * The object of that name and class (any class when null) inside InOuter, or inside any outer when
 * InOuter is null; of several, the one earliest in the object array. Null when there is none.
 */
UObject* StaticFindObjectFastInternal(const UClass* Class, const UObject* InOuter, FName Name);

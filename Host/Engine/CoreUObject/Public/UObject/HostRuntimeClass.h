#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"

class UClass;
class UPackage;

//~ Begin Host Set-up
/**
 * Makes a class at run time, as compiling a Blueprint makes its generated class in the editor: a
 * subclass of a native class with no properties of its own, named Name inside Package, where
 * StaticFindObject and text import find it as they find any class. Its default object is made at
 * once from its parent's, for the caller to give its own values; objects made from the class start
 * from that default object. The class lasts as long as its package: marking the package as garbage
 * and collecting destroys the class, its default object and every object made from it.
 *
 * Null, with the reason in OutError, when Name is None or taken inside Package, or Parent is not a
 * native class that a Blueprint may derive from (Blueprintable, and constructible). An abstract
 * parent is fine: the new class is not abstract, as a Blueprint made from one is not.
 */
COREUOBJECT_API UClass* CreateHostRuntimeClass(UPackage* Package, FName Name, UClass* Parent, FString& OutError);
//~ End Host Set-up

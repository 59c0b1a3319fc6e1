#pragma once

#include "UObject/Object.h"

/** The outer of every type a module registers: "/Script/<Module>". */
class COREUOBJECT_API UPackage : public UObject
{
public:
	ZR_DECLARE_CLASS_BODY(UPackage, UObject)
public:
	using UObject::UObject;
};

template <>
COREUOBJECT_API UClass* StaticClass<UPackage>();

#pragma once

#include "CoreTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UObject;

/**
 * Untyped weak reference: the object's slot in the global object array and the serial number the
 * slot had. It stops resolving when the object is freed, and also (as the engine's does by default)
 * once the object is marked as garbage.
 */
class COREUOBJECT_API FWeakObjectPtr
{
public:
	FWeakObjectPtr() = default;
	FWeakObjectPtr(const UObject* Object) { *this = Object; }
	FWeakObjectPtr& operator=(const UObject* Object);

	UObject* Get() const;
	bool IsValid() const { return Get() != nullptr; }
	/** Set once, but the object is gone or marked as garbage. */
	bool IsStale() const { return ObjectSerialNumber != 0 && !IsValid(); }
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	bool operator==(const FWeakObjectPtr& Other) const { return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber; }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

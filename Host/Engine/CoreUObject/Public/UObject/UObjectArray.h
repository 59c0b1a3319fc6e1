#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"

class UObject;

/** Every live object, by index. A slot's serial number changes when its object is freed. */
class COREUOBJECT_API FUObjectArray
{
public:
	struct FItem
	{
		UObject* Object = nullptr;
		int32 SerialNumber = 0;
		EInternalObjectFlags Flags = EInternalObjectFlags::None;

		bool HasAnyFlags(EInternalObjectFlags InFlags) const { return (Flags & InFlags) != EInternalObjectFlags::None; }
	};

	int32 Add(UObject* Object);
	void Free(int32 Index);
	FItem* GetItem(int32 Index) { return Items.IsValidIndex(Index) ? Items.GetData() + Index : nullptr; }
	const FItem* GetItem(int32 Index) const { return Items.IsValidIndex(Index) ? Items.GetData() + Index : nullptr; }
	int32 Num() const { return Items.Num(); }

private:
	TArray<FItem> Items;
	TArray<int32> FreeSlots;
	int32 NextSerialNumber = 1;
};

/** The object array, read in place by the validity test and weak references as the engine's is. */
extern COREUOBJECT_API FUObjectArray GUObjectArray;

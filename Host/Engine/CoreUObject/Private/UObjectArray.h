#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"

class UObject;

/** Every live object, by index. A slot's serial number changes when its object is freed. */
class FUObjectArray
{
public:
	struct FItem
	{
		UObject* Object = nullptr;
		int32 SerialNumber = 0;
		EInternalObjectFlags Flags = EInternalObjectFlags::None;
	};

	static FUObjectArray& Get();

	int32 Add(UObject* Object);
	void Free(int32 Index);
	FItem* GetItem(int32 Index) { return Items.IsValidIndex(Index) ? &Items[Index] : nullptr; }
	int32 Num() const { return Items.Num(); }

private:
	TArray<FItem> Items;
	TArray<int32> FreeSlots;
	int32 NextSerialNumber = 1;
};

/*
 * Hands out slots in the object array, reusing the most recently freed one first. Each Add takes a
 * fresh serial number, which lets weak pointers notice that a slot has changed hands.
 */
#include "UObject/UObjectArray.h"

// Constant-initialised, so that objects made while other statics initialise find it ready.
constinit FUObjectArray GUObjectArray;

int32 FUObjectArray::Add(UObject* Object)
{
	int32 Index = INDEX_NONE;
	if (!FreeSlots.IsEmpty())
	{
		Index = FreeSlots.Last();
		FreeSlots.RemoveAt(FreeSlots.Num() - 1);
	}
	else
	{
		Index = Items.Add(FItem());
	}
	FItem& Item = Items[Index];
	Item.Object = Object;
	Item.SerialNumber = NextSerialNumber++;
	Item.Flags = EInternalObjectFlags::None;
	return Index;
}

void FUObjectArray::Free(int32 Index)
{
	FItem& Item = Items[Index];
	Item.Object = nullptr;
	Item.SerialNumber = 0;
	Item.Flags = EInternalObjectFlags::None;
	FreeSlots.Add(Index);
}

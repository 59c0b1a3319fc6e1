#include "UObjectArray.h"

FUObjectArray& FUObjectArray::Get()
{
	static FUObjectArray Array;
	return Array;
}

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

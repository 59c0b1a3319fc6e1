#include "Tickable.h"

/**
 * The registered tickables in registration order. One that goes away leaves an empty slot, so
 * that leaving costs nothing and is safe while a tick walks the list; empty slots are squeezed
 * out between ticks once they are a quarter of the list.
 */
struct FTickableRegistry
{
	TArray<FTickableGameObject*> Objects;
	int32 NumEmpty = 0;
	int32 TickDepth = 0;

	void CompactIfWorthIt()
	{
		if (TickDepth > 0 || NumEmpty * 4 <= Objects.Num())
		{
			return;
		}
		int32 Kept = 0;
		for (FTickableGameObject* Object : Objects)
		{
			if (Object)
			{
				Object->TickableIndex = Kept;
				Objects[Kept++] = Object;
			}
		}
		Objects.SetNum(Kept);
		NumEmpty = 0;
	}
};

namespace
{
	FTickableRegistry& GetRegistry()
	{
		static FTickableRegistry Registry;
		return Registry;
	}

	bool WantsTick(const FTickableGameObject& Object, const UWorld* World)
	{
		const ETickableTickType TickType = Object.GetTickableTickType();
		if (TickType == ETickableTickType::Never || (TickType != ETickableTickType::Always && !(Object.IsTickable() && Object.IsAllowedToTick())))
		{
			return false;
		}
		const UWorld* ObjectWorld = Object.GetTickableGameObjectWorld();
		return !ObjectWorld || ObjectWorld == World;
	}
}

FTickableGameObject::FTickableGameObject()
{
	FTickableRegistry& Registry = GetRegistry();
	TickableIndex = Registry.Objects.Add(this);
}

FTickableGameObject::~FTickableGameObject()
{
	FTickableRegistry& Registry = GetRegistry();
	Registry.Objects[TickableIndex] = nullptr;
	++Registry.NumEmpty;
	Registry.CompactIfWorthIt();
}

void FTickableGameObject::TickObjects(UWorld* World, float DeltaSeconds)
{
	FTickableRegistry& Registry = GetRegistry();
	++Registry.TickDepth;
	// Tickables registered by a tick wait for the next frame; one that leaves before its turn is not ticked.
	const int32 NumAtStart = Registry.Objects.Num();
	for (int32 Index = 0; Index < NumAtStart; ++Index)
	{
		FTickableGameObject* Object = Registry.Objects[Index];
		if (Object && WantsTick(*Object, World))
		{
			Object->Tick(DeltaSeconds);
		}
	}
	--Registry.TickDepth;
	Registry.CompactIfWorthIt();
}

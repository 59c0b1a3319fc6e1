#include "Tickable.h"

namespace
{
	TArray<FTickableGameObject*>& GetTickableObjects()
	{
		static TArray<FTickableGameObject*> Objects;
		return Objects;
	}
}

FTickableGameObject::FTickableGameObject()
{
	GetTickableObjects().Add(this);
}

FTickableGameObject::~FTickableGameObject()
{
	GetTickableObjects().Remove(this);
}

void FTickableGameObject::TickObjects(UWorld* World, float DeltaSeconds)
{
	// A tick may create or destroy tickables, so each frame works on a snapshot that is
	// re-checked against the live list before every call.
	const TArray<FTickableGameObject*> Snapshot = GetTickableObjects();
	for (FTickableGameObject* Object : Snapshot)
	{
		if (!GetTickableObjects().Contains(Object) || Object->GetTickableTickType() == ETickableTickType::Never)
		{
			continue;
		}
		const UWorld* ObjectWorld = Object->GetTickableGameObjectWorld();
		const bool bWantsTick = Object->GetTickableTickType() == ETickableTickType::Always || (Object->IsTickable() && Object->IsAllowedToTick());
		if (bWantsTick && (!ObjectWorld || ObjectWorld == World))
		{
			Object->Tick(DeltaSeconds);
		}
	}
}

#pragma once

#include "CoreMinimal.h"
#include "Stats/Stats.h"

class UWorld;

enum ETickableTickType
{
	Conditional,
	Always,
	Never,
};

/** An object outside the actor world that wants a tick every frame; registered while it exists. */
class ENGINE_API FTickableGameObject
{
public:
	FTickableGameObject();
	FTickableGameObject(const FTickableGameObject&) = delete;
	FTickableGameObject& operator=(const FTickableGameObject&) = delete;
	virtual ~FTickableGameObject();

	virtual void Tick(float DeltaTime) = 0;
	virtual TStatId GetStatId() const = 0;
	virtual bool IsTickable() const { return true; }
	virtual ETickableTickType GetTickableTickType() const { return ETickableTickType::Conditional; }
	virtual bool IsAllowedToTick() const { return true; }
	virtual bool IsTickableWhenPaused() const { return false; }
	virtual bool IsTickableInEditor() const { return false; }
	/** The world this object ticks with; null ticks with every world. */
	virtual UWorld* GetTickableGameObjectWorld() const { return nullptr; }

	//~ Begin Host Set-up
	/** Ticks every registered object that wants it, for one frame of World; the engine's takes a tick type and a paused flag too. */
	static void TickObjects(UWorld* World, float DeltaSeconds);
	//~ End Host Set-up

private:
	friend struct FTickableRegistry;

	/** The object's slot in the registry, so that leaving it needs no search. */
	int32 TickableIndex = INDEX_NONE;
};

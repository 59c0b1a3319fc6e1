#pragma once

#include "CoreMinimal.h"

/** Why an actor or component ends play. */
namespace EEndPlayReason
{
	enum Type : int
	{
		/** Destroyed explicitly: AActor::Destroy, UWorld::DestroyActor or UActorComponent::DestroyComponent. */
		Destroyed,
		/** Its world is being unloaded; the host's UWorld::DestroyWorld ends play with this. */
		LevelTransition,
		/** Play in the editor ended. */
		EndPlayInEditor,
		/** Its level was removed from the world. */
		RemovedFromWorld,
		/** The application is shutting down. */
		Quit,
	};
}

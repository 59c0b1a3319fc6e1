#pragma once

#include "GameFramework/Actor.h"

/**
 * The actor's component of class T, created on first use, so that several features may fill the
 * same component (one adds its tags, another grants its abilities).
 */
template <class T>
T* FindOrAddSandboxComponent(AActor* Actor)
{
	if (T* Existing = Actor->FindComponentByClass<T>())
	{
		return Existing;
	}
	return NewObject<T>(Actor);
}

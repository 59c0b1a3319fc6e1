/*
 * Finds a subsystem's world through its outer chain; the class default object has none.
 */
#include "Subsystems/WorldSubsystem.h"

#include "Engine/World.h"

UWorld* UWorldSubsystem::GetWorld() const
{
	return HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetTypedOuter<UWorld>();
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(WorldSubsystem)

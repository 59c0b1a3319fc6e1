/*
 * Keeps influence maps by name for game and play-in-editor worlds. Registering a taken name
 * replaces its map, so a name has at most one entry, which lookups find by a linear scan.
 */
#include "ZRInfluenceMapsSubsystem.h"

#include "Engine/World.h"
#include "Templates/Casts.h"
#include "ZRInfluenceMap.h"

UZRInfluenceMapsSubsystem* UZRInfluenceMapsSubsystem::Get(const UWorld* World)
{
	return World ? World->GetSubsystem<UZRInfluenceMapsSubsystem>() : nullptr;
}

bool UZRInfluenceMapsSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	const UWorld* World = Cast<UWorld>(Outer);
	// Other worlds, such as the editor's own, get no subsystem, so Get returns null for them.
	return World && (World->WorldType == EWorldType::Game || World->WorldType == EWorldType::PIE);
}

void UZRInfluenceMapsSubsystem::RegisterMap(FName MapName, AZRInfluenceMap* Map)
{
	if (MapName.IsNone() || !Map)
	{
		return;
	}
	if (FZRRegisteredInfluenceMap* Existing = Maps.FindByPredicate([MapName](const FZRRegisteredInfluenceMap& Entry)
	                                                               { return Entry.Name == MapName; }))
	{
		Existing->Map = Map;
		return;
	}
	Maps.Add(FZRRegisteredInfluenceMap{MapName, Map});
}

void UZRInfluenceMapsSubsystem::UnregisterMap(FName MapName)
{
	// Removal goes by name alone, so it also drops a later map that took the name over.
	Maps.RemoveAll([MapName](const FZRRegisteredInfluenceMap& Entry)
	               { return Entry.Name == MapName; });
}

AZRInfluenceMap* UZRInfluenceMapsSubsystem::GetMap(FName MapName) const
{
	const FZRRegisteredInfluenceMap* Entry = Maps.FindByPredicate([MapName](const FZRRegisteredInfluenceMap& Candidate)
	                                                              { return Candidate.Name == MapName; });
	// An entry whose map is being destroyed may still be listed, but it reads as null.
	return Entry ? GetValid(Entry->Map.Get()) : nullptr;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRInfluenceMapsSubsystem)

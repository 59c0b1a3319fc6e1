#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"

#include "ZRInfluenceMapsSubsystem.generated.h"

class AZRInfluenceMap;
class UWorld;

/** A map known to the subsystem under a name. */
USTRUCT()
struct FZRRegisteredInfluenceMap
{
	GENERATED_BODY()

	UPROPERTY()
	FName Name;

	UPROPERTY()
	TObjectPtr<AZRInfluenceMap> Map;
};

/**
 * The world's influence maps by name. It exists in game and play-in-editor worlds only, so a world
 * of another type (an editor preview, for instance) has none.
 */
UCLASS()
class ZANDRILINFLUENCEMAPS_API UZRInfluenceMapsSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	/** The world's subsystem, or null for a null world or one without it. */
	static UZRInfluenceMapsSubsystem* Get(const UWorld* World);

	//~ Begin UWorldSubsystem Interface
	bool ShouldCreateSubsystem(UObject* Outer) const override;
	//~ End UWorldSubsystem Interface

	/** Makes Map known under MapName, replacing any map known under it before. */
	void RegisterMap(FName MapName, AZRInfluenceMap* Map);
	void UnregisterMap(FName MapName);
	/** The valid map known under MapName, or null. */
	AZRInfluenceMap* GetMap(FName MapName) const;

private:
	UPROPERTY()
	TArray<FZRRegisteredInfluenceMap> Maps;
};

#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

#include "SmartObjectDefinition.generated.h"

/** Binds a behaviour framework to smart object slots; a slot lists the ones it offers. */
UCLASS(Abstract, NotBlueprintable, EditInlineNew, CollapseCategories, HideDropDown)
class SMARTOBJECTSMODULE_API USmartObjectBehaviorDefinition : public UObject
{
	GENERATED_BODY()
};

/**
 * One slot of a definition. The offset is from the object's location, in the engine's single
 * precision (inferred); the host's reflection carries no vectors, so it is not a UPROPERTY here.
 */
USTRUCT()
struct SMARTOBJECTSMODULE_API FSmartObjectSlotDefinition
{
	GENERATED_BODY()

	FVector3f Offset = FVector3f::ZeroVector;

	/** A disabled slot is left out of searches and cannot be claimed. */
	UPROPERTY(EditDefaultsOnly, Category = "SmartObject")
	bool bEnabled = true;

	/** Matched by a search's activity requirements. */
	UPROPERTY(EditDefaultsOnly, Category = "SmartObject")
	FGameplayTagContainer ActivityTags;

	/** Matched against a search's user tags; empty lets every user in. */
	UPROPERTY(EditDefaultsOnly, Category = "SmartObject")
	FGameplayTagQuery UserTagFilter;

	/** The behaviours the slot offers, found by class when the slot is occupied. */
	UPROPERTY(EditDefaultsOnly, Instanced, Category = "SmartObject")
	TArray<TObjectPtr<USmartObjectBehaviorDefinition>> BehaviorDefinitions;
};

/**
 * The slots a smart object offers: an asset shared by every object placed with it. The engine's
 * is a data asset; the host has none, so this one is a plain object.
 */
UCLASS(BlueprintType, Blueprintable)
class SMARTOBJECTSMODULE_API USmartObjectDefinition : public UObject
{
	GENERATED_BODY()

public:
	const TArray<FSmartObjectSlotDefinition>& GetSlots() const { return Slots; }

	//~ Begin Host Set-up
	/** Appends a slot, as the editor's slot list does; read when an object registers. */
	FSmartObjectSlotDefinition& AddSlot() { return Slots.Emplace_GetRef(); }
	/** A slot to set up before an object registers with the definition, as the editor edits it. */
	FSmartObjectSlotDefinition& GetMutableSlot(const int32 Index) { return Slots[Index]; }
	//~ End Host Set-up

	/** The slot's first behaviour definition of DefinitionClass or a subclass of it, or null. */
	const USmartObjectBehaviorDefinition* GetBehaviorDefinition(const int32 SlotIndex, const TSubclassOf<USmartObjectBehaviorDefinition>& DefinitionClass) const;

private:
	UPROPERTY(EditDefaultsOnly, Category = "SmartObject")
	TArray<FSmartObjectSlotDefinition> Slots;
};

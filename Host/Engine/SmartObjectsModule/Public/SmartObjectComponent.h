#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "SmartObjectTypes.h"

#include "SmartObjectComponent.generated.h"

class USmartObjectDefinition;

/**
 * Makes its owner a smart object: registered with the world's smart object subsystem when it
 * begins play, unregistered when it ends play or is destroyed. The engine's is a scene component
 * whose transform places the slots; the host's scene components are not attached to their owner,
 * so this one places the slots from its owner's location.
 */
UCLASS(Blueprintable, ClassGroup = Gameplay, meta = (BlueprintSpawnableComponent))
class SMARTOBJECTSMODULE_API USmartObjectComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USmartObjectComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	USmartObjectDefinition* GetDefinition() const { return DefinitionAsset; }
	/**
	 * Set before play, as in the engine. The host's components begin play as they are created, before
	 * a definition can be given; one given to a component that has begun play registers it then.
	 */
	void SetDefinition(USmartObjectDefinition* Definition);

	/** Invalid while the object is not registered. */
	FSmartObjectHandle GetRegisteredHandle() const { return RegisteredHandle; }

	//~ Begin UActorComponent Interface
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	//~ End UActorComponent Interface

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SmartObject")
	TObjectPtr<USmartObjectDefinition> DefinitionAsset;

private:
	friend class USmartObjectSubsystem;

	void RegisterWithSubsystem();

	FSmartObjectHandle RegisteredHandle;
};

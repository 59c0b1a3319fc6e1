/*
 * Ties registration with the smart object subsystem to the component's play: BeginPlay or a later
 * SetDefinition registers it, EndPlay unregisters it. The subsystem writes RegisteredHandle, which
 * SetDefinition reads to tell whether registration is still due.
 */
#include "SmartObjectComponent.h"

#include "Engine/World.h"
#include "SmartObjectDefinition.h"
#include "SmartObjectSubsystem.h"

USmartObjectComponent::USmartObjectComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void USmartObjectComponent::SetDefinition(USmartObjectDefinition* Definition)
{
	DefinitionAsset = Definition;
	// An object already registered keeps the definition and slots it registered with; the new
	// definition counts from its next registration.
	if (HasBegunPlay() && !RegisteredHandle.IsValid())
	{
		RegisterWithSubsystem();
	}
}

void USmartObjectComponent::BeginPlay()
{
	Super::BeginPlay();
	// Refused while there is no definition, which leaves it to SetDefinition.
	RegisterWithSubsystem();
}

void USmartObjectComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(GetWorld()))
	{
		Subsystem->UnregisterSmartObject(*this);
	}
	Super::EndPlay(EndPlayReason);
}

void USmartObjectComponent::RegisterWithSubsystem()
{
	if (USmartObjectSubsystem* Subsystem = USmartObjectSubsystem::GetCurrent(GetWorld()))
	{
		Subsystem->RegisterSmartObject(*this);
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(SmartObjectComponent)

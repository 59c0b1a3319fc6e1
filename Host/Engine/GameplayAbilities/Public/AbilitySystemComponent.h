#pragma once

#include "Abilities/GameplayAbilityTypes.h"
#include "AttributeSet.h"
#include "CoreMinimal.h"
#include "GameplayAbilitySpec.h"
#include "GameplayTagAssetInterface.h"
#include "GameplayTagContainer.h"
#include "GameplayTasksComponent.h"
#include "Templates/SubclassOf.h"

#include "AbilitySystemComponent.generated.h"

class UGameplayAbility;

/** Told with the ability whenever one of the component's ability activations ends, cancelled ones included. */
DECLARE_MULTICAST_DELEGATE_OneParam(FAbilityEnded, UGameplayAbility*);

/**
 * The actor's abilities, attributes and owned tags. Abilities are granted as specs, instanced once
 * per actor, and activated through the component; attributes live in the attribute sets the
 * component has been given.
 */
UCLASS(ClassGroup = AbilitySystem, HideCategories = (Object, LOD, Lighting, Transform, Sockets, TextureStreaming), EditInlineNew, meta = (BlueprintSpawnableComponent))
class GAMEPLAYABILITIES_API UAbilitySystemComponent : public UGameplayTasksComponent, public IGameplayTagAssetInterface
{
	GENERATED_BODY()

public:
	UAbilitySystemComponent(const FObjectInitializer& ObjectInitializer);

	//~ Begin UObject Interface
	void PostInitProperties() override;
	void BeginDestroy() override;
	//~ End UObject Interface

	//~ Begin UActorComponent Interface
	void OnComponentDestroyed(bool bDestroyingHierarchy) override;
	//~ End UActorComponent Interface

	//~ Begin IGameplayTagAssetInterface
	void GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const override;
	bool HasMatchingGameplayTag(FGameplayTag TagToCheck) const override;
	bool HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const override;
	bool HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const override;
	//~ End IGameplayTagAssetInterface

	/** Loose tags are counted: a tag is owned while its count is above zero. */
	void AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	void RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	int32 GetTagCount(FGameplayTag TagToCheck) const;

	/** Fills AbilityActorInfo; the component does it for its owner when it is created. */
	virtual void InitAbilityActorInfo(AActor* InOwnerActor, AActor* InAvatarActor);

	// Attributes

	/** The component's set of that class, created (inside the owner) when it has none yet. */
	const UAttributeSet* GetOrCreateAttributeSubobject(TSubclassOf<UAttributeSet> AttributeClass);
	/** The component's set of that class, or null. */
	const UAttributeSet* GetAttributeSubobject(const TSubclassOf<UAttributeSet> AttributeClass) const;
	template <class T>
	const T* GetSet() const
	{
		return static_cast<const T*>(GetAttributeSubobject(::StaticClass<T>()));
	}
	template <class T>
	const T* AddAttributeSetSubobject(T* Subobject)
	{
		AddSpawnedAttribute(Subobject);
		return Subobject;
	}
	void AddSpawnedAttribute(UAttributeSet* Attribute);
	const TArray<TObjectPtr<UAttributeSet>>& GetSpawnedAttributes() const { return SpawnedAttributes; }
	bool HasAttributeSetForAttribute(FGameplayAttribute Attribute) const;

	/** The attribute's current value; sets bFound when the component has the attribute's set, and leaves it alone (returning 0) otherwise. */
	UFUNCTION(BlueprintPure, Category = "Gameplay Attributes")
	float GetGameplayAttributeValue(FGameplayAttribute Attribute, bool& bFound) const;
	/** The attribute's current value, or 0 when the component lacks its set. */
	float GetNumericAttribute(const FGameplayAttribute& Attribute) const;
	float GetNumericAttributeBase(const FGameplayAttribute& Attribute) const;
	/** Sets the base value; without modifiers the current value follows. Does nothing when the component lacks the set. */
	void SetNumericAttributeBase(const FGameplayAttribute& Attribute, float NewBaseValue);

	// Abilities

	/** Grants the ability spec's ability and creates its instance; an invalid handle when the ability spec has no ability. */
	FGameplayAbilitySpecHandle GiveAbility(const FGameplayAbilitySpec& AbilitySpec);
	TArray<FGameplayAbilitySpec>& GetActivatableAbilities() { return ActivatableAbilities.Items; }
	const TArray<FGameplayAbilitySpec>& GetActivatableAbilities() const { return ActivatableAbilities.Items; }
	/** The ability spec whose ability is of exactly that class, or null. The pointer lasts until abilities are next given. */
	FGameplayAbilitySpec* FindAbilitySpecFromClass(TSubclassOf<UGameplayAbility> InAbilityClass) const;
	FGameplayAbilitySpec* FindAbilitySpecFromHandle(FGameplayAbilitySpecHandle Handle) const;

	/**
	 * Activates the ability spec granted with the class's default object when its activation test
	 * passes; true when it was activated. A spec granted from another object of the class is found
	 * by FindAbilitySpecFromClass but not activated here.
	 */
	UFUNCTION(BlueprintCallable, Category = "Abilities")
	bool TryActivateAbilityByClass(TSubclassOf<UGameplayAbility> InAbilityToActivate, bool bAllowRemoteActivation = true);
	/**
	 * Activates the ability spec's ability when its activation test passes. A running ability is
	 * refused, unless it retriggers: then its running activation ends first.
	 */
	bool TryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, bool bAllowRemoteActivation = true);

	/** Cancels the running activations of the specs granted with that ability object (a class default object). */
	void CancelAbility(UGameplayAbility* Ability);
	void CancelAbilityHandle(const FGameplayAbilitySpecHandle& AbilityHandle);
	void CancelAllAbilities(UGameplayAbility* Ignore = nullptr);

	/**
	 * Cancels the running abilities, each end broadcast, while the component is still valid: a
	 * component that is already garbage or being collected has no one left to tell.
	 */
	virtual void DestroyActiveState();

	/** Called by an ability whose activation ended; broadcasts AbilityEndedCallbacks while the ability spec is still granted. */
	virtual void NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled);

	/** Owner, avatar and this component, for the abilities. */
	TSharedPtr<FGameplayAbilityActorInfo> AbilityActorInfo;

	FAbilityEnded AbilityEndedCallbacks;

protected:
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Abilities")
	FGameplayAbilitySpecContainer ActivatableAbilities;

private:
	/** The attribute's value inside the component's set of its class, or null. */
	FGameplayAttributeData* FindAttributeData(const FGameplayAttribute& Attribute) const;
	UGameplayAbility* CreateNewInstanceOfAbility(UGameplayAbility* Ability);
	/** Cancels what runs of one spec; looked up by handle, since a cancel may change the ability spec list. */
	void CancelAbilitySpec(FGameplayAbilitySpecHandle Handle, const UGameplayAbility* Ignore);

	UPROPERTY()
	TArray<TObjectPtr<UAttributeSet>> SpawnedAttributes;

	/** Follows an owned tag's count from OldCount to NewCount into MatchingOwnedTagCounts. */
	void UpdateMatchingOwnedTags(const FGameplayTag& GameplayTag, int32 OldCount, int32 NewCount);

	TMap<FGameplayTag, int32> LooseTagCounts;

	/** Per tag, how many owned tags match it (itself and the tags below it), so that a tag test reads one entry in place. */
	TMap<FGameplayTag, int32> MatchingOwnedTagCounts;
};

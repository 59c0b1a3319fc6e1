/*
 * Holds the component's actor info, loose tags and attribute sets. Tags live in two maps:
 * LooseTagCounts has the count of each tag as added, and MatchingOwnedTagCounts has how many owned
 * tags match a given tag, itself or as a parent. Adding and removing change the first and pass the
 * old and new counts to UpdateMatchingOwnedTags, which keeps the second in step; the Has queries
 * read the second. Attribute reads and writes go through FindAttributeData, which picks the set by
 * class and then the value inside it.
 */
#include "AbilitySystemComponent.h"

#include "GameFramework/Actor.h"

UAbilitySystemComponent::UAbilitySystemComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void UAbilitySystemComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// The class default object belongs to no actor, so it gets no actor info. Other components
	// start with their owner as avatar too, until InitAbilityActorInfo is called again.
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		InitAbilityActorInfo(GetOwner(), GetOwner());
	}
}

void UAbilitySystemComponent::BeginDestroy()
{
	// Running abilities are cancelled while the component's own state is still there, before the
	// base class begins its teardown.
	DestroyActiveState();
	Super::BeginDestroy();
}

void UAbilitySystemComponent::InitAbilityActorInfo(AActor* InOwnerActor, AActor* InAvatarActor)
{
	// Abilities keep the address of the info, so it is allocated once and refilled.
	if (!AbilityActorInfo.IsValid())
	{
		AbilityActorInfo = MakeShared<FGameplayAbilityActorInfo>();
	}
	// Ability instances share this object, so a new avatar set here reaches those already granted.
	AbilityActorInfo->InitFromActor(InOwnerActor, InAvatarActor, this);
}

void UAbilitySystemComponent::GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const
{
	TagContainer.Reset();
	// The map's keys are distinct: no tag needs looking for before it is added.
	for (const auto& [Tag, Count] : LooseTagCounts)
	{
		// Removal leaves entries at zero in the map, and those tags are no longer owned.
		if (Count > 0)
		{
			TagContainer.AddTagFast(Tag);
		}
	}
}

bool UAbilitySystemComponent::HasMatchingGameplayTag(FGameplayTag TagToCheck) const
{
	// Asks for matches, not exact tags: with only A.B added, A matches as well. A tag missing from
	// the map reads as 0.
	return MatchingOwnedTagCounts.FindRef(TagToCheck) > 0;
}

bool UAbilitySystemComponent::HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
{
	for (const FGameplayTag& Tag : TagContainer)
	{
		if (!HasMatchingGameplayTag(Tag))
		{
			return false;
		}
	}
	return true;
}

bool UAbilitySystemComponent::HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
{
	for (const FGameplayTag& Tag : TagContainer)
	{
		if (HasMatchingGameplayTag(Tag))
		{
			return true;
		}
	}
	return false;
}

void UAbilitySystemComponent::AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count)
{
	if (GameplayTag.IsValid())
	{
		int32& Current = LooseTagCounts.FindOrAdd(GameplayTag);
		// Current is a reference into the map, so the old count must be copied before the addition
		// changes it.
		const int32 OldCount = Current;
		Current += Count;
		UpdateMatchingOwnedTags(GameplayTag, OldCount, Current);
	}
}

void UAbilitySystemComponent::AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count)
{
	for (const FGameplayTag& Tag : GameplayTags)
	{
		AddLooseGameplayTag(Tag, Count);
	}
}

void UAbilitySystemComponent::RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count)
{
	// Removing a tag that was never added does nothing, and the count stops at zero: taking 5 from
	// 2 leaves 0, so a later add of 1 makes the tag owned again.
	if (int32* Existing = LooseTagCounts.Find(GameplayTag))
	{
		const int32 OldCount = *Existing;
		*Existing = FMath::Max(0, *Existing - Count);
		UpdateMatchingOwnedTags(GameplayTag, OldCount, *Existing);
	}
}

void UAbilitySystemComponent::RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count)
{
	for (const FGameplayTag& Tag : GameplayTags)
	{
		RemoveLooseGameplayTag(Tag, Count);
	}
}

int32 UAbilitySystemComponent::GetTagCount(FGameplayTag TagToCheck) const
{
	// Counts the exact tag alone: with A.B added twice, A.B gives 2 and A gives 0, though
	// HasMatchingGameplayTag is true for both.
	return LooseTagCounts.FindRef(TagToCheck);
}

void UAbilitySystemComponent::UpdateMatchingOwnedTags(const FGameplayTag& GameplayTag, int32 OldCount, int32 NewCount)
{
	// A tag is owned while its count is above zero; only that changing changes what it matches.
	const bool bWasOwned = OldCount > 0;
	const bool bIsOwned = NewCount > 0;
	if (bWasOwned == bIsOwned)
	{
		return;
	}
	// Walks from the tag up to its root. Owning A.B and A.C gives A a count of 2; dropping A.B
	// lowers it to 1, so A still matches through A.C. Raising A.B from 1 to 2 returned above and
	// changes nothing here.
	for (FGameplayTag Matched = GameplayTag; Matched.IsValid(); Matched = Matched.RequestDirectParent())
	{
		MatchingOwnedTagCounts.FindOrAdd(Matched) += bIsOwned ? 1 : -1;
	}
}

const UAttributeSet* UAbilitySystemComponent::GetOrCreateAttributeSubobject(TSubclassOf<UAttributeSet> AttributeClass)
{
	// A set of a derived class also satisfies the request, so no second set is made beside it.
	if (const UAttributeSet* Existing = GetAttributeSubobject(AttributeClass))
	{
		return Existing;
	}
	UClass* SetClass = AttributeClass.Get();
	if (!SetClass || SetClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	// The owner is preferred as outer because UAttributeSet::GetOwningActor finds its actor by
	// walking the outer chain.
	UObject* Outer = GetOwner() ? static_cast<UObject*>(GetOwner()) : this;
	UAttributeSet* Created = NewObject<UAttributeSet>(Outer, SetClass);
	AddSpawnedAttribute(Created);
	return Created;
}

const UAttributeSet* UAbilitySystemComponent::GetAttributeSubobject(const TSubclassOf<UAttributeSet> AttributeClass) const
{
	const UClass* Wanted = AttributeClass.Get();
	for (UAttributeSet* Set : SpawnedAttributes)
	{
		// IsA accepts subclasses, and the first match in the order of adding wins.
		if (Wanted && IsValid(Set) && Set->IsA(Wanted))
		{
			return Set;
		}
	}
	return nullptr;
}

void UAbilitySystemComponent::AddSpawnedAttribute(UAttributeSet* Attribute)
{
	if (IsValid(Attribute))
	{
		SpawnedAttributes.AddUnique(Attribute);
	}
}

bool UAbilitySystemComponent::HasAttributeSetForAttribute(FGameplayAttribute Attribute) const
{
	return FindAttributeData(Attribute) != nullptr;
}

FGameplayAttributeData* UAbilitySystemComponent::FindAttributeData(const FGameplayAttribute& Attribute) const
{
	if (!Attribute.IsValid())
	{
		return nullptr;
	}
	// The component owns its sets; the const only promises that reading does not change them.
	UAttributeSet* Set = const_cast<UAttributeSet*>(GetAttributeSubobject(Attribute.GetAttributeSetClass()));
	// Attribute data is found by offset, so the result points into the set itself and writes
	// through it change the set.
	return Attribute.GetGameplayAttributeData(Set);
}

float UAbilitySystemComponent::GetGameplayAttributeValue(FGameplayAttribute Attribute, bool& bFound) const
{
	const FGameplayAttributeData* Data = FindAttributeData(Attribute);
	if (!Data)
	{
		return 0.0f;
	}
	bFound = true;
	return Data->GetCurrentValue();
}

float UAbilitySystemComponent::GetNumericAttribute(const FGameplayAttribute& Attribute) const
{
	const FGameplayAttributeData* Data = FindAttributeData(Attribute);
	// A missing attribute reads as 0, the same as a real 0; HasAttributeSetForAttribute tells them
	// apart.
	return Data ? Data->GetCurrentValue() : 0.0f;
}

float UAbilitySystemComponent::GetNumericAttributeBase(const FGameplayAttribute& Attribute) const
{
	const FGameplayAttributeData* Data = FindAttributeData(Attribute);
	return Data ? Data->GetBaseValue() : 0.0f;
}

void UAbilitySystemComponent::SetNumericAttributeBase(const FGameplayAttribute& Attribute, float NewBaseValue)
{
	if (FGameplayAttributeData* Data = FindAttributeData(Attribute))
	{
		Data->SetBaseValue(NewBaseValue);
		// The current value follows the base, replacing whatever it was, so both getters agree
		// after this call. An attribute without a set is ignored.
		Data->SetCurrentValue(NewBaseValue);
	}
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(AbilitySystemComponent)

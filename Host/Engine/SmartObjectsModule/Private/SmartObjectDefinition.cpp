/*
 * Finds the behaviour a slot offers by scanning its list in order, so the order of the list
 * decides between several matches.
 */
#include "SmartObjectDefinition.h"

const USmartObjectBehaviorDefinition* USmartObjectDefinition::GetBehaviorDefinition(const int32 SlotIndex, const TSubclassOf<USmartObjectBehaviorDefinition>& DefinitionClass) const
{
	const UClass* WantedClass = DefinitionClass.Get();
	// A null class finds nothing, rather than matching every behaviour.
	if (!WantedClass || !Slots.IsValidIndex(SlotIndex))
	{
		return nullptr;
	}
	for (const USmartObjectBehaviorDefinition* Definition : Slots[SlotIndex].BehaviorDefinitions)
	{
		if (Definition && Definition->IsA(WantedClass))
		{
			return Definition;
		}
	}
	return nullptr;
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(SmartObjectDefinition)

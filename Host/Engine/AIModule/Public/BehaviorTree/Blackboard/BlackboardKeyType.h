#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <cstring>
#include <type_traits>

#include "BlackboardKeyType.generated.h"

/**
 * The type of a blackboard key: how many bytes its value takes in a blackboard's memory and what an
 * unset value is. Each type names its value type FDataType and its unset value InvalidValue, and
 * reads and writes values with static GetValue and SetValue, which the blackboard's typed
 * accessors call.
 */
UCLASS(Abstract, EditInlineNew)
class AIMODULE_API UBlackboardKeyType : public UObject
{
	GENERATED_BODY()

public:
	UBlackboardKeyType(const FObjectInitializer& ObjectInitializer);

	uint16 GetValueSize() const { return ValueSize; }
	/** Writes the unset value into a key's memory. */
	virtual void InitializeMemory(uint8* RawData) const;

protected:
	template <typename T>
	static T GetValueFromMemory(const uint8* MemoryBlock)
	{
		static_assert(std::is_trivially_copyable_v<T>, "blackboard values are kept as raw bytes");
		T Value;
		std::memcpy(&Value, MemoryBlock, sizeof(T));
		return Value;
	}

	/** Returns whether the stored value changed. */
	template <typename T>
	static bool SetValueInMemory(uint8* MemoryBlock, const T& Value)
	{
		static_assert(std::is_trivially_copyable_v<T>, "blackboard values are kept as raw bytes");
		const bool bChanged = !(GetValueFromMemory<T>(MemoryBlock) == Value);
		std::memcpy(MemoryBlock, &Value, sizeof(T));
		return bChanged;
	}

	uint16 ValueSize = 0;
};

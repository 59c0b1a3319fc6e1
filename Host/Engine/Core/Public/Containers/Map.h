#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

#include <utility>

template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;
};

/**
 * The engine's associative container. Kept as an insertion-ordered list: the maps here are small
 * (metadata, registries), and a stable order keeps printed output repeatable.
 */
template <typename KeyType, typename ValueType>
class TMap
{
public:
	using ElementType = TPair<KeyType, ValueType>;

	int32 Num() const { return Pairs.Num(); }
	bool IsEmpty() const { return Pairs.IsEmpty(); }

	ValueType& Add(const KeyType& Key, const ValueType& Value)
	{
		if (ValueType* Existing = Find(Key))
		{
			*Existing = Value;
			return *Existing;
		}
		return Pairs.Emplace_GetRef(ElementType{Key, Value}).Value;
	}
	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ValueType* Existing = Find(Key))
		{
			return *Existing;
		}
		return Pairs.Emplace_GetRef(ElementType{Key, ValueType()}).Value;
	}
	ValueType* Find(const KeyType& Key)
	{
		ElementType* Pair = Pairs.FindByPredicate([&Key](const ElementType& Element)
		                                          { return Element.Key == Key; });
		return Pair ? &Pair->Value : nullptr;
	}
	const ValueType* Find(const KeyType& Key) const
	{
		const ElementType* Pair = Pairs.FindByPredicate([&Key](const ElementType& Element)
		                                                { return Element.Key == Key; });
		return Pair ? &Pair->Value : nullptr;
	}
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Value = Find(Key);
		return Value ? *Value : ValueType();
	}
	bool Contains(const KeyType& Key) const { return Find(Key) != nullptr; }
	int32 Remove(const KeyType& Key)
	{
		return Pairs.RemoveAll([&Key](const ElementType& Element)
		                       { return Element.Key == Key; });
	}
	void Empty() { Pairs.Empty(); }

	auto begin() { return Pairs.begin(); }
	auto end() { return Pairs.end(); }
	auto begin() const { return Pairs.begin(); }
	auto end() const { return Pairs.end(); }

private:
	TArray<ElementType> Pairs;
};

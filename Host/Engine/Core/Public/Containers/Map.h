#pragma once

#include "CoreTypes.h"

#include <optional>
#include <utility>
#include <vector>

template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;
};

/**
 * The engine's associative container: keys hashed with GetTypeHash, so a lookup costs the same at
 * any size. As in the engine, pairs sit in a sparse array that iteration walks in order: pairs
 * added to a map without removals come back in the order they were added, and a removal leaves a
 * hole that the next addition fills (the latest hole first).
 */
template <typename KeyType, typename ValueType>
class TMap
{
public:
	using ElementType = TPair<KeyType, ValueType>;

private:
	struct FSlot
	{
		std::optional<ElementType> Pair;
		/** The next slot of the same bucket, or of the free list for an empty slot. */
		int32 Next = INDEX_NONE;
	};

	template <typename SlotType, typename PairType>
	class TIterator
	{
	public:
		TIterator(SlotType* InSlot, SlotType* InEnd)
		    : Slot(InSlot)
		    , End(InEnd)
		{
			SkipHoles();
		}
		PairType& operator*() const { return *Slot->Pair; }
		PairType* operator->() const { return &*Slot->Pair; }
		TIterator& operator++()
		{
			++Slot;
			SkipHoles();
			return *this;
		}
		bool operator!=(const TIterator& Other) const { return Slot != Other.Slot; }
		bool operator==(const TIterator& Other) const { return Slot == Other.Slot; }

	private:
		void SkipHoles()
		{
			while (Slot != End && !Slot->Pair)
			{
				++Slot;
			}
		}
		SlotType* Slot;
		SlotType* End;
	};

public:
	int32 Num() const { return NumPairs; }
	bool IsEmpty() const { return NumPairs == 0; }

	/** Sets the value of Key, adding the pair when the map has none. */
	ValueType& Add(const KeyType& Key, const ValueType& Value)
	{
		if (ValueType* Existing = Find(Key))
		{
			*Existing = Value;
			return *Existing;
		}
		return AddNew(Key, Value);
	}
	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ValueType* Existing = Find(Key))
		{
			return *Existing;
		}
		return AddNew(Key, ValueType());
	}
	ValueType* Find(const KeyType& Key)
	{
		const int32 Index = FindSlot(Key);
		return Index == INDEX_NONE ? nullptr : &Slots[static_cast<size_t>(Index)].Pair->Value;
	}
	const ValueType* Find(const KeyType& Key) const
	{
		const int32 Index = FindSlot(Key);
		return Index == INDEX_NONE ? nullptr : &Slots[static_cast<size_t>(Index)].Pair->Value;
	}
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Value = Find(Key);
		return Value ? *Value : ValueType();
	}
	bool Contains(const KeyType& Key) const { return FindSlot(Key) != INDEX_NONE; }
	/** The number of pairs removed: 1, or 0 when the map has no such key. */
	int32 Remove(const KeyType& Key)
	{
		if (Buckets.empty())
		{
			return 0;
		}
		int32* Link = &Buckets[BucketOf(Key)];
		while (*Link != INDEX_NONE && !(Slots[static_cast<size_t>(*Link)].Pair->Key == Key))
		{
			Link = &Slots[static_cast<size_t>(*Link)].Next;
		}
		if (*Link == INDEX_NONE)
		{
			return 0;
		}
		const int32 Index = *Link;
		FSlot& Slot = Slots[static_cast<size_t>(Index)];
		*Link = Slot.Next;
		Slot.Pair.reset();
		Slot.Next = FirstFree;
		FirstFree = Index;
		--NumPairs;
		return 1;
	}
	void Empty()
	{
		Slots.clear();
		Buckets.clear();
		FirstFree = INDEX_NONE;
		NumPairs = 0;
	}

	auto begin() { return TIterator<FSlot, ElementType>(Slots.data(), Slots.data() + Slots.size()); }
	auto end() { return TIterator<FSlot, ElementType>(Slots.data() + Slots.size(), Slots.data() + Slots.size()); }
	auto begin() const { return TIterator<const FSlot, const ElementType>(Slots.data(), Slots.data() + Slots.size()); }
	auto end() const { return TIterator<const FSlot, const ElementType>(Slots.data() + Slots.size(), Slots.data() + Slots.size()); }

private:
	size_t BucketOf(const KeyType& Key) const { return static_cast<size_t>(GetTypeHash(Key)) & (Buckets.size() - 1); }

	int32 FindSlot(const KeyType& Key) const
	{
		if (Buckets.empty())
		{
			return INDEX_NONE;
		}
		int32 Index = Buckets[BucketOf(Key)];
		while (Index != INDEX_NONE && !(Slots[static_cast<size_t>(Index)].Pair->Key == Key))
		{
			Index = Slots[static_cast<size_t>(Index)].Next;
		}
		return Index;
	}

	ValueType& AddNew(const KeyType& Key, ValueType Value)
	{
		int32 Index = FirstFree;
		if (Index != INDEX_NONE)
		{
			FirstFree = Slots[static_cast<size_t>(Index)].Next;
		}
		else
		{
			Index = static_cast<int32>(Slots.size());
			Slots.emplace_back();
		}
		FSlot& Slot = Slots[static_cast<size_t>(Index)];
		Slot.Pair.emplace(ElementType{Key, std::move(Value)});
		++NumPairs;
		if (static_cast<size_t>(NumPairs) > Buckets.size())
		{
			Rehash(Buckets.empty() ? 8 : Buckets.size() * 2);
		}
		else
		{
			Link(Index);
		}
		return Slot.Pair->Value;
	}

	void Link(int32 Index)
	{
		FSlot& Slot = Slots[static_cast<size_t>(Index)];
		int32& Head = Buckets[BucketOf(Slot.Pair->Key)];
		Slot.Next = Head;
		Head = Index;
	}

	/** A bucket per pair at most, so that a chain holds one pair on average. */
	void Rehash(size_t NumBuckets)
	{
		Buckets.assign(NumBuckets, INDEX_NONE);
		for (size_t Index = 0; Index < Slots.size(); ++Index)
		{
			if (Slots[Index].Pair)
			{
				Link(static_cast<int32>(Index));
			}
		}
	}

	std::vector<FSlot> Slots;
	std::vector<int32> Buckets;
	int32 FirstFree = INDEX_NONE;
	int32 NumPairs = 0;
};

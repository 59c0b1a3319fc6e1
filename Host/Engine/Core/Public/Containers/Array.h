/*
 * Wraps std::vector behind int32 indices and counts, with INDEX_NONE for a failed search.
 * Indexing, Last and RemoveAt check their index; the other operations pass their arguments
 * straight to the vector. Searches are linear and rest on the element's == or a predicate.
 * Elements are contiguous, so growth can move them and removal shifts them: pointers, references
 * and iterators must not be kept across either.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

/** The engine's dynamic array, over std::vector. Only the operations the project uses. */
template <typename InElementType>
class TArray
{
public:
	using ElementType = InElementType;

	TArray() = default;
	TArray(std::initializer_list<ElementType> InitList)
	    : Data(InitList)
	{
	}

	int32 Num() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }

	ElementType& operator[](int32 Index)
	{
		check(IsValidIndex(Index));
		return Data[static_cast<size_t>(Index)];
	}
	const ElementType& operator[](int32 Index) const
	{
		check(IsValidIndex(Index));
		return Data[static_cast<size_t>(Index)];
	}

	/* On an empty array this asks for index -1, which fails the check in operator[]. */
	ElementType& Last() { return (*this)[Num() - 1]; }
	const ElementType& Last() const { return (*this)[Num() - 1]; }
	ElementType* GetData() { return Data.data(); }
	const ElementType* GetData() const { return Data.data(); }

	int32 Add(const ElementType& Item)
	{
		Data.push_back(Item);
		return Num() - 1;
	}
	int32 Add(ElementType&& Item)
	{
		Data.push_back(std::move(Item));
		return Num() - 1;
	}
	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args)
	{
		Data.emplace_back(std::forward<ArgsType>(Args)...);
		return Num() - 1;
	}
	/* Returns the new element rather than its index; the reference holds until the array next
	   reallocates or the element is moved or removed. */
	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		return Data.emplace_back(std::forward<ArgsType>(Args)...);
	}
	/* Returns the index of the equal element already present, or of the one added. The scan makes
	   filling a large array this way quadratic. */
	int32 AddUnique(const ElementType& Item)
	{
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(Item);
	}
	void Append(const TArray& Other) { Data.insert(Data.end(), Other.Data.begin(), Other.Data.end()); }
	/* Index may run from 0 to Num(), where Num() appends; elements from Index onward move up one
	   place. */
	void Insert(const ElementType& Item, int32 Index) { Data.insert(Data.begin() + Index, Item); }

	int32 Find(const ElementType& Item) const
	{
		const auto It = std::find(Data.begin(), Data.end(), Item);
		return It == Data.end() ? INDEX_NONE : static_cast<int32>(It - Data.begin());
	}
	bool Contains(const ElementType& Item) const { return Find(Item) != INDEX_NONE; }
	template <typename PredicateType>
	int32 IndexOfByPredicate(PredicateType Pred) const
	{
		const auto It = std::find_if(Data.begin(), Data.end(), Pred);
		return It == Data.end() ? INDEX_NONE : static_cast<int32>(It - Data.begin());
	}
	template <typename PredicateType>
	const ElementType* FindByPredicate(PredicateType Pred) const
	{
		const int32 Index = IndexOfByPredicate(Pred);
		/* Points into the array itself, so it is subject to the same lifetime as any element
		   reference. */
		return Index == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(Index)];
	}
	template <typename PredicateType>
	ElementType* FindByPredicate(PredicateType Pred)
	{
		const int32 Index = IndexOfByPredicate(Pred);
		return Index == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(Index)];
	}
	template <typename PredicateType>
	bool ContainsByPredicate(PredicateType Pred) const
	{
		return IndexOfByPredicate(Pred) != INDEX_NONE;
	}

	void RemoveAt(int32 Index)
	{
		check(IsValidIndex(Index));
		/* Later elements close the gap in order, so their indices drop by one; a loop that removes
		   while counting up must not advance after a removal. */
		Data.erase(Data.begin() + Index);
	}
	int32 Remove(const ElementType& Item)
	{
		return RemoveAll([&Item](const ElementType& Element)
		                 { return Element == Item; });
	}
	template <typename PredicateType>
	int32 RemoveAll(PredicateType Pred)
	{
		/* Survivors are moved to the front in their original order and the leftover tail is
		   erased: removing 2 from 1, 2, 3, 2 leaves 1, 3 and returns 2. */
		const auto NewEnd = std::remove_if(Data.begin(), Data.end(), Pred);
		const int32 Removed = static_cast<int32>(Data.end() - NewEnd);
		Data.erase(NewEnd, Data.end());
		return Removed;
	}
	void Reset() { Data.clear(); }
	void Empty() { Data.clear(); }
	void Reserve(int32 Number) { Data.reserve(static_cast<size_t>(Number)); }
	/* Shrinking drops elements from the end; growing appends value-initialised ones, so numbers
	   start at zero. */
	void SetNum(int32 Number) { Data.resize(static_cast<size_t>(Number)); }
	void Init(const ElementType& Element, int32 Number) { Data.assign(static_cast<size_t>(Number), Element); }
	template <typename PredicateType>
	void Sort(PredicateType Pred)
	{
		/* Pred must be a strict ordering, returning false for equal elements. Equal elements may
		   change their relative order, so anything that needs a fixed result must break ties in
		   Pred. */
		std::sort(Data.begin(), Data.end(), Pred);
	}
	void Sort() { std::sort(Data.begin(), Data.end()); }

	/* Equal means the same length and equal elements in the same order. */
	bool operator==(const TArray& Other) const { return Data == Other.Data; }

	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	std::vector<ElementType> Data;
};

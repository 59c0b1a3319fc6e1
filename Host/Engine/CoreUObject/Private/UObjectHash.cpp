/*
 * Finds objects by name without walking the object array, through one table keyed by name alone
 * and another keyed by outer and name. HashObject enters an object in both and UnhashObject
 * removes it from both, working out the keys from the object's current name and outer. An object
 * must therefore be unhashed before either one changes and hashed again afterwards, or its old
 * entry is left behind.
 */
#include "UObjectHash.h"

#include "UObject/Object.h"

#include <unordered_map>
#include <vector>

namespace
{
	struct FOuterAndName
	{
		const UObject* Outer = nullptr;
		uint64 Name = 0;

		bool operator==(const FOuterAndName& Other) const { return Outer == Other.Outer && Name == Other.Name; }
	};

	struct FOuterAndNameHash
	{
		size_t operator()(const FOuterAndName& Key) const { return std::hash<const UObject*>()(Key.Outer) ^ (static_cast<size_t>(Key.Name) * 0x9E3779B97F4A7C15ull); }
	};

	/** Names are few per bucket, so a bucket is a plain list. */
	using FBucket = std::vector<UObject*>;

	struct FObjectHashTables
	{
		std::unordered_map<uint64, FBucket> ByName;
		std::unordered_map<FOuterAndName, FBucket, FOuterAndNameHash> ByOuterAndName;
	};

	FObjectHashTables& GetTables()
	{
		// Built on first use, so an object constructed during static initialization can already be
		// hashed.
		static FObjectHashTables Tables;
		return Tables;
	}

	template <typename MapType, typename KeyType>
	void RemoveFromBucket(MapType& Map, const KeyType& Key, const UObject* Object)
	{
		const auto Found = Map.find(Key);
		if (Found == Map.end())
		{
			return;
		}
		FBucket& Bucket = Found->second;
		for (size_t Index = 0; Index < Bucket.size(); ++Index)
		{
			if (Bucket[Index] == Object)
			{
				// Order in a bucket carries no meaning, so the last entry fills the gap and
				// nothing is shifted.
				Bucket[Index] = Bucket.back();
				Bucket.pop_back();
				break;
			}
		}
		// Dropping the empty bucket keeps the tables from growing with names no longer in use.
		if (Bucket.empty())
		{
			Map.erase(Found);
		}
	}
}

void HashObject(UObject* Object)
{
	const uint64 Name = Object->GetFName().ToUnstableInt();
	FObjectHashTables& Tables = GetTables();
	Tables.ByName[Name].push_back(Object);
	Tables.ByOuterAndName[FOuterAndName{Object->GetOuter(), Name}].push_back(Object);
}

void UnhashObject(UObject* Object)
{
	const uint64 Name = Object->GetFName().ToUnstableInt();
	FObjectHashTables& Tables = GetTables();
	RemoveFromBucket(Tables.ByName, Name, Object);
	RemoveFromBucket(Tables.ByOuterAndName, FOuterAndName{Object->GetOuter(), Name}, Object);
}

UObject* StaticFindObjectFastInternal(const UClass* Class, const UObject* InOuter, FName Name)
{
	const FObjectHashTables& Tables = GetTables();
	const FBucket* Bucket = nullptr;
	if (InOuter)
	{
		const auto Found = Tables.ByOuterAndName.find(FOuterAndName{InOuter, Name.ToUnstableInt()});
		Bucket = Found != Tables.ByOuterAndName.end() ? &Found->second : nullptr;
	}
	else
	{
		// With no outer given, objects at any depth match, not just those without an outer.
		const auto Found = Tables.ByName.find(Name.ToUnstableInt());
		Bucket = Found != Tables.ByName.end() ? &Found->second : nullptr;
	}
	if (!Bucket)
	{
		return nullptr;
	}
	// Buckets are unordered; the earliest slot wins, as a walk of the object array would find it.
	UObject* Found = nullptr;
	for (UObject* Candidate : *Bucket)
	{
		if ((!Class || Candidate->IsA(Class)) && (!Found || Candidate->GetUniqueID() < Found->GetUniqueID()))
		{
			Found = Candidate;
		}
	}
	return Found;
}

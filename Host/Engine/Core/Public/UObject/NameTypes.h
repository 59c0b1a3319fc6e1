#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

/** Index 0 of the name table: the engine's "None". */
enum EName
{
	NAME_None = 0,
};

/**
 * An interned, case-insensitive name, as the engine's. Comparing two names compares indices into
 * a process-wide table; the spelling first registered is the one that is printed. A trailing "_N"
 * (digits without a leading zero, below 2^31 - 1) is kept apart as the name's number, as the
 * engine keeps it, so that numbered names ("Actor_12", "Actor_13") share one entry of the table.
 */
class CORE_API FName
{
public:
	FName() = default;
	FName(EName)
	    : ComparisonIndex(0)
	{
	}
	FName(const TCHAR* Name);
	explicit FName(const FString& Name)
	    : FName(*Name)
	{
	}

	bool IsNone() const { return ComparisonIndex == 0 && Number == 0; }
	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	/** The table entry of the name without its number. */
	uint32 GetComparisonIndex() const { return ComparisonIndex; }
	/** 0 for a name without a number, N + 1 for one ending in "_N", as the engine stores it. */
	int32 GetNumber() const { return Number; }
	/** The entry and the number in one integer, equal exactly for equal names: for hashing and ordering within a run. */
	uint64 ToUnstableInt() const { return (static_cast<uint64>(ComparisonIndex) << 32) | static_cast<uint32>(Number); }

	bool operator==(const FName& Other) const { return ToUnstableInt() == Other.ToUnstableInt(); }
	bool operator!=(const FName& Other) const { return !(*this == Other); }
	bool operator==(EName Other) const { return ComparisonIndex == static_cast<uint32>(Other) && Number == 0; }
	/** Orders by entry and number, fast and stable within a run; not alphabetical. */
	bool FastLess(const FName& Other) const { return ToUnstableInt() < Other.ToUnstableInt(); }
	bool LexicalLess(const FName& Other) const;

private:
	uint32 ComparisonIndex = 0;
	int32 Number = 0;
};

inline uint32 GetTypeHash(const FName& Name)
{
	return Name.GetComparisonIndex() + static_cast<uint32>(Name.GetNumber()) * 0x9E3779B9u;
}

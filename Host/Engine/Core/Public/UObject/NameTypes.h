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
 * a process-wide table; the spelling first registered is the one that is printed.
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

	bool IsNone() const { return ComparisonIndex == 0; }
	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	uint32 GetComparisonIndex() const { return ComparisonIndex; }

	bool operator==(const FName& Other) const { return ComparisonIndex == Other.ComparisonIndex; }
	bool operator!=(const FName& Other) const { return ComparisonIndex != Other.ComparisonIndex; }
	bool operator==(EName Other) const { return ComparisonIndex == static_cast<uint32>(Other); }
	/** Orders by index, fast and stable within a run; not alphabetical. */
	bool FastLess(const FName& Other) const { return ComparisonIndex < Other.ComparisonIndex; }
	bool LexicalLess(const FName& Other) const;

private:
	uint32 ComparisonIndex = 0;
};

inline uint32 GetTypeHash(const FName& Name)
{
	return Name.GetComparisonIndex();
}

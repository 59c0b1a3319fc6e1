/*
 * Interns names in one table, so that an FName holds just an index and spellings differing only in
 * case share it. Construction looks the text up or appends it; ToString and LexicalLess read the
 * table back through the index.
 */
#include "UObject/NameTypes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
	std::string ToLower(const std::string& Text)
	{
		std::string Lower(Text);
		std::transform(Lower.begin(), Lower.end(), Lower.begin(), [](unsigned char C)
		               { return static_cast<char>(std::tolower(C)); });
		return Lower;
	}

	/** The process-wide name table; index 0 is "None". Names are game-thread only, as in the engine's use here. */
	struct FNameTable
	{
		std::vector<std::string> Spellings{"None"};
		std::unordered_map<std::string, uint32> IndexByLowerName{{"none", 0}};

		uint32 FindOrAdd(const std::string& Name)
		{
			const std::string Lower = ToLower(Name);
			if (const auto It = IndexByLowerName.find(Lower); It != IndexByLowerName.end())
			{
				return It->second;
			}
			const uint32 Index = static_cast<uint32>(Spellings.size());
			// The first spelling seen is the one kept: after "Door" is added, "DOOR" gets the same
			// index and prints as "Door".
			Spellings.push_back(Name);
			IndexByLowerName.emplace(Lower, Index);
			return Index;
		}
	};

	FNameTable& GetNameTable()
	{
		static FNameTable Table;
		return Table;
	}
}

// Null and empty text both give index 0, the same name as "None".
FName::FName(const TCHAR* Name)
    : ComparisonIndex(Name && *Name ? GetNameTable().FindOrAdd(Name) : 0)
{
}

FString FName::ToString() const
{
	return FString(GetNameTable().Spellings[ComparisonIndex]);
}

bool FName::LexicalLess(const FName& Other) const
{
	// Indices follow the order of first use, so alphabetical order has to come from the text,
	// lowered to match how names are compared.
	return ToLower(GetNameTable().Spellings[ComparisonIndex]) < ToLower(GetNameTable().Spellings[Other.ComparisonIndex]);
}

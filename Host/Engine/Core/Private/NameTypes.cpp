#include "UObject/NameTypes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>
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

	/** Where the "_N" of a numbered name begins, and its number (N + 1); npos and 0 for a name without one. */
	std::pair<size_t, int32> SplitNumber(const std::string& Name)
	{
		constexpr std::pair<size_t, int32> NoNumber(std::string::npos, 0);
		const size_t Underscore = Name.rfind('_');
		if (Underscore == std::string::npos || Underscore == 0 || Underscore + 1 == Name.size())
		{
			return NoNumber;
		}
		const std::string Digits = Name.substr(Underscore + 1);
		// The engine's rule: no leading zero ("_0" itself is a number), and N + 1 must fit an int32.
		if (Digits.size() > 10 || (Digits.size() > 1 && Digits[0] == '0') || !std::all_of(Digits.begin(), Digits.end(), [](unsigned char C)
		                                                                                  { return std::isdigit(C) != 0; }))
		{
			return NoNumber;
		}
		const int64 Value = std::stoll(Digits);
		return Value < INT32_MAX ? std::pair<size_t, int32>(Underscore, static_cast<int32>(Value + 1)) : NoNumber;
	}
}

FName::FName(const TCHAR* Name)
{
	if (!Name || !*Name)
	{
		return;
	}
	const std::string Text(Name);
	const auto [NumberStart, InNumber] = SplitNumber(Text);
	ComparisonIndex = GetNameTable().FindOrAdd(InNumber ? Text.substr(0, NumberStart) : Text);
	Number = InNumber;
}

FString FName::ToString() const
{
	const std::string& Spelling = GetNameTable().Spellings[ComparisonIndex];
	return FString(Number ? Spelling + "_" + std::to_string(Number - 1) : Spelling);
}

bool FName::LexicalLess(const FName& Other) const
{
	return ToLower(ToString().ToStdString()) < ToLower(Other.ToString().ToStdString());
}

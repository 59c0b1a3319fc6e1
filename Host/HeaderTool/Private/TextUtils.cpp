/*
 * Small text helpers that work byte by byte and keep no state. TrimBlanks and SplitLines return
 * views into the caller's text, which must outlive them, while the others build new strings or
 * compare.
 */
#include "TextUtils.h"

#include <cctype>

namespace ZRHeaderTool
{
	namespace
	{
		char ToLowerAscii(char C)
		{
			// The cast matters: std::tolower is undefined for negative values, which a plain char
			// can hold.
			return static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
		}

		bool IsBlank(char C)
		{
			return C == ' ' || C == '\t';
		}
	}

	bool EqualsIgnoreCase(std::string_view A, std::string_view B)
	{
		if (A.size() != B.size())
		{
			return false;
		}
		for (size_t Index = 0; Index < A.size(); ++Index)
		{
			if (ToLowerAscii(A[Index]) != ToLowerAscii(B[Index]))
			{
				return false;
			}
		}
		return true;
	}

	std::string_view TrimBlanks(std::string_view Text)
	{
		while (!Text.empty() && IsBlank(Text.front()))
		{
			Text.remove_prefix(1);
		}
		while (!Text.empty() && IsBlank(Text.back()))
		{
			Text.remove_suffix(1);
		}
		return Text;
	}

	std::vector<std::string_view> SplitLines(std::string_view Text)
	{
		std::vector<std::string_view> Lines;
		size_t Start = 0;
		while (true)
		{
			const size_t End = Text.find('\n', Start);
			if (End == std::string_view::npos)
			{
				// The rest after the last newline is always added, even when empty: "a\n" gives
				// "a" and "", and empty text gives one empty line.
				Lines.push_back(Text.substr(Start));
				return Lines;
			}
			Lines.push_back(Text.substr(Start, End - Start));
			Start = End + 1;
		}
	}

	std::string ToUpperAscii(std::string_view Text)
	{
		std::string Result;
		for (const char C : Text)
		{
			Result += static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
		}
		return Result;
	}

	std::string MakeIdentifier(std::string_view Text)
	{
		std::string Result;
		for (const char C : Text)
		{
			// Length is preserved: "My-File.h" becomes "My_File_h". A leading digit stays.
			Result += std::isalnum(static_cast<unsigned char>(C)) != 0 ? C : '_';
		}
		return Result;
	}
}

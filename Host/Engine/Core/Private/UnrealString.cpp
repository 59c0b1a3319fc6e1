/*
 * Implements the string operations over a std::string: comparison, slicing, splitting and joining,
 * formatting and number text. The slicing and splitting methods leave the source alone and build
 * new strings, with positions counted in chars. Case folding and space tests go through the C
 * locale functions one char at a time.
 */
#include "Containers/UnrealString.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <functional>

bool FString::Equals(const FString& Other, bool bCaseSensitive) const
{
	if (bCaseSensitive)
	{
		return Data == Other.Data;
	}
	// Sizes are compared first because std::equal takes the second range's length on faith.
	return Data.size() == Other.Data.size() && std::equal(Data.begin(), Data.end(), Other.Data.begin(), [](char A, char B)
	                                                      { return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B)); });
}

FString FString::Mid(int32 Start, int32 Count) const
{
	// Start is clamped into the text: for "abcdef", -2 becomes 0 and 9 becomes 6, which yields an
	// empty result. A negative Count also yields one.
	const size_t From = std::min(static_cast<size_t>(std::max(Start, 0)), Data.size());
	return FString(Data.substr(From, static_cast<size_t>(std::max(Count, 0))));
}

FString FString::TrimStartAndEnd() const
{
	const auto IsSpace = [](char C)
	{ return std::isspace(static_cast<unsigned char>(C)) != 0; };
	const auto First = std::find_if_not(Data.begin(), Data.end(), IsSpace);
	const auto Last = std::find_if_not(Data.rbegin(), Data.rend(), IsSpace).base();
	// In text that is all spaces, First reaches the end and Last the beginning, so the test fails
	// and the result is empty.
	return First < Last ? FString(std::string(First, Last)) : FString();
}

bool FString::Split(const FString& Separator, FString* LeftPart, FString* RightPart) const
{
	// Splits at the first occurrence; when there is none, neither output is written.
	const size_t At = Data.find(Separator.Data);
	if (At == std::string::npos)
	{
		return false;
	}
	if (LeftPart)
	{
		*LeftPart = FString(Data.substr(0, At));
	}
	if (RightPart)
	{
		*RightPart = FString(Data.substr(At + Separator.Data.size()));
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	const std::string Sep(Delimiter);
	size_t Start = 0;
	while (true)
	{
		// "a,,b" split on "," gives "a", "" and "b", or just "a" and "b" when culling. An empty
		// delimiter never matches, so the whole text becomes one piece, which also avoids a loop
		// that cannot advance.
		const size_t At = Sep.empty() ? std::string::npos : Data.find(Sep, Start);
		const std::string Piece = Data.substr(Start, At == std::string::npos ? std::string::npos : At - Start);
		if (!Piece.empty() || !bCullEmpty)
		{
			OutArray.Add(FString(Piece));
		}
		if (At == std::string::npos)
		{
			break;
		}
		Start = At + Sep.size();
	}
	return OutArray.Num();
}

FString FString::Printf(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	va_list ArgsCopy;
	// The measuring pass consumes its argument list, so it works on a copy and leaves Args for the
	// pass that writes.
	va_copy(ArgsCopy, Args);
	const int Length = std::vsnprintf(nullptr, 0, Format, ArgsCopy);
	va_end(ArgsCopy);
	std::string Result(static_cast<size_t>(std::max(Length, 0)), '\0');
	// The extra one is for the terminator, which lands on the string's own final null.
	std::vsnprintf(Result.data(), Result.size() + 1, Format, Args);
	va_end(Args);
	return FString(std::move(Result));
}

namespace
{
	/** The shortest fixed-point text that reads back as Value (never an exponent, as the engine's "%f" gives none), with at least one decimal. */
	template <typename TNumber>
	FString SanitizeNumber(TNumber Value)
	{
		char Buffer[512];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, std::chars_format::fixed);
		std::string Text(Buffer, Result.ptr);
		// A point means decimals are already present; "n" and "i" catch "nan" and "inf", which
		// must not gain ".0". So 3 becomes "3.0" while 0.5 stays "0.5".
		if (Text.find_first_of(".ni") == std::string::npos)
		{
			Text += ".0";
		}
		return FString(std::move(Text));
	}
}

FString FString::SanitizeFloat(float Value)
{
	return SanitizeNumber(Value);
}

FString FString::SanitizeFloat(double Value)
{
	return SanitizeNumber(Value);
}

FString FString::Join(const TArray<FString>& Items, const TCHAR* Separator)
{
	FString Result;
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		if (Index > 0)
		{
			Result += Separator;
		}
		Result += Items[Index];
	}
	return Result;
}

uint32 GetTypeHash(const FString& Text)
{
	// The hash is case-sensitive, so texts that match only when case is ignored can hash
	// differently.
	return static_cast<uint32>(std::hash<std::string>()(Text.ToStdString()));
}

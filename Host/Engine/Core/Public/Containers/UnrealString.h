/*
 * Wraps one std::string, its only state, and gives it the engine's method names. The short
 * operations hand straight to std::string, while trimming, splitting, formatting and joining are
 * just declared here. Lengths, cuts and the comparison operators work on single chars, so case
 * matters to them and a multi-byte character counts more than once.
 */
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

#include <string>
#include <string_view>

/** The engine's string, over std::string (TCHAR is char in the host build). */
class CORE_API FString
{
public:
	FString() = default;
	FString(const TCHAR* Text)
	    : Data(Text ? Text : "")
	{
	}
	explicit FString(std::string Text)
	    : Data(std::move(Text))
	{
	}
	explicit FString(std::string_view Text)
	    : Data(Text)
	{
	}

	/* The pointer belongs to this string and goes stale once the text is changed or destroyed. */
	const TCHAR* operator*() const { return Data.c_str(); }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	void Empty() { Data.clear(); }
	const std::string& ToStdString() const { return Data; }

	FString& operator+=(const FString& Other)
	{
		Data += Other.Data;
		return *this;
	}
	FString& operator+=(const TCHAR* Other)
	{
		/* Other must not be null; the constructor turns null into empty text, but this append does
		   not. */
		Data += Other;
		return *this;
	}
	FString& operator+=(TCHAR Character)
	{
		Data += Character;
		return *this;
	}
	friend FString operator+(const FString& Lhs, const FString& Rhs) { return FString(Lhs.Data + Rhs.Data); }
	friend FString operator+(const FString& Lhs, const TCHAR* Rhs) { return FString(Lhs.Data + Rhs); }
	friend FString operator+(const TCHAR* Lhs, const FString& Rhs) { return FString(Lhs + Rhs.Data); }

	bool operator==(const FString& Other) const { return Data == Other.Data; }
	bool operator==(const TCHAR* Other) const { return Data == Other; }
	bool operator<(const FString& Other) const { return Data < Other.Data; }

	bool Equals(const FString& Other, bool bCaseSensitive = true) const;
	/* Searching backwards from position 0 can match only there, so the rest of the text is not
	   scanned. */
	bool StartsWith(const FString& Prefix) const { return Data.rfind(Prefix.Data, 0) == 0; }
	bool EndsWith(const FString& Suffix) const
	{
		/* The size test must come first, because the unsigned subtraction would wrap for a longer
		   suffix. For "abc" and "bc" the compare starts at 3 - 2 = 1. */
		return Data.size() >= Suffix.Data.size() && Data.compare(Data.size() - Suffix.Data.size(), Suffix.Data.size(), Suffix.Data) == 0;
	}
	bool Contains(const FString& Sub) const { return Data.find(Sub.Data) != std::string::npos; }
	/* A Count past the end gives the whole text. */
	FString Left(int32 Count) const { return FString(Data.substr(0, static_cast<size_t>(Count))); }
	FString Mid(int32 Start, int32 Count = INT32_MAX) const;
	FString TrimStartAndEnd() const;
	bool Split(const FString& Separator, FString* LeftPart, FString* RightPart) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;

	static FString Printf(const TCHAR* Format, ...) __attribute__((format(printf, 1, 2)));
	/** Shortest text that reads back as the same float, always with a decimal point ("1.0", "0.25"). */
	static FString SanitizeFloat(double Value);
	static FString SanitizeFloat(float Value);
	static FString FromInt(int64 Value) { return FString(std::to_string(Value)); }
	static FString Join(const TArray<FString>& Items, const TCHAR* Separator);

private:
	std::string Data;
};

CORE_API uint32 GetTypeHash(const FString& Text);

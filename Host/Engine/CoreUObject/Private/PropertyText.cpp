/*
 * Scans and writes the text forms of property values. The readers take a position in a
 * null-terminated buffer and return the position after what they consumed, or null on failure, so
 * calls can be chained once each result is checked.
 */
#include "PropertyText.h"

#include <cctype>
#include <cstring>

namespace PropertyText
{
	namespace
	{
		bool IsDelimiter(TCHAR C)
		{
			// strchr also matches the terminating zero, so scanning loops test for the end first.
			// The cast avoids undefined behaviour in isspace for negative characters.
			return std::isspace(static_cast<unsigned char>(C)) || std::strchr(",()=", C) != nullptr;
		}
	}

	const TCHAR* SkipWhitespace(const TCHAR* Buffer)
	{
		while (*Buffer && std::isspace(static_cast<unsigned char>(*Buffer)))
		{
			++Buffer;
		}
		return Buffer;
	}

	const TCHAR* ReadToken(const TCHAR* Buffer, FString& OutToken, bool bAllowQuoted)
	{
		Buffer = SkipWhitespace(Buffer);
		OutToken.Empty();
		if (bAllowQuoted && *Buffer == '"')
		{
			++Buffer;
			while (*Buffer && *Buffer != '"')
			{
				if (*Buffer == '\\' && Buffer[1])
				{
					++Buffer;
				}
				OutToken += *Buffer++;
			}
			// An empty pair of quotes is a valid empty token; a missing closing quote is a
			// failure.
			return *Buffer == '"' ? Buffer + 1 : nullptr;
		}
		const TCHAR* Start = Buffer;
		while (*Buffer && !IsDelimiter(*Buffer))
		{
			OutToken += *Buffer++;
		}
		return Buffer == Start ? nullptr : Buffer;
	}

	FString QuoteIfNeeded(const FString& Value, bool bAlways)
	{
		bool bNeedsQuotes = bAlways || Value.IsEmpty();
		for (const TCHAR C : Value.ToStdString())
		{
			// A backslash alone needs no quotes, since bare tokens are read without unescaping.
			bNeedsQuotes = bNeedsQuotes || IsDelimiter(C) || C == '"';
		}
		if (!bNeedsQuotes)
		{
			return Value;
		}
		FString Quoted("\"");
		for (const TCHAR C : Value.ToStdString())
		{
			if (C == '"' || C == '\\')
			{
				Quoted += '\\';
			}
			Quoted += C;
		}
		Quoted += '"';
		return Quoted;
	}

	const TCHAR* Expect(const TCHAR* Buffer, TCHAR Expected)
	{
		Buffer = SkipWhitespace(Buffer);
		return *Buffer == Expected ? Buffer + 1 : nullptr;
	}
}

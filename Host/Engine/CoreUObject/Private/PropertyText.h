#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

/** Reading the text forms of property values. */
namespace PropertyText
{
	const TCHAR* SkipWhitespace(const TCHAR* Buffer);
	/** A quoted string (with \" and \\ escapes) or a bare run up to white space or one of ,()= ; null when empty. */
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& OutToken, bool bAllowQuoted = true);
	/** The text of Value quoted for a delimited context when it needs it. */
	FString QuoteIfNeeded(const FString& Value, bool bAlways);
	/** Consumes Expected (after white space); null when it is not next. */
	const TCHAR* Expect(const TCHAR* Buffer, TCHAR Expected);
}

#pragma once

#include "TokenCursor.h"

#include <string>
#include <vector>

namespace ZRHeaderTool
{
	/** One item of a macro's specifier list: "Name", "Name = Value" or "Name = (A, B)". */
	struct FSpecifier
	{
		std::string Name;
		std::vector<std::string> Values;
		bool bHasValue = false;
		int Line = 0;
	};

	/** One "Key" or "Key = Value" inside meta=(...) or UMETA(...); a bare key has the value "true". */
	struct FMetaSpecifier
	{
		std::string Key;
		std::string Value;
		int Line = 0;
	};

	struct FSpecifierList
	{
		std::vector<FSpecifier> Specifiers;
		std::vector<FMetaSpecifier> Meta;

		/** Whether a specifier of this name (any case) was given. */
		bool Has(std::string_view Name) const;

		/** Whether meta holds Key="true" (any case), as AllowPrivateAccess is given. */
		bool HasTrueMeta(std::string_view Key) const;
	};

	/** Parses "( ... )" after UCLASS, USTRUCT, UENUM, UPROPERTY or UFUNCTION. */
	FSpecifierList ParseSpecifierList(FTokenCursor& Cursor, std::string_view MacroName);

	/** Parses "( Key = Value, Flag, ... )" after UMETA or meta=. */
	std::vector<FMetaSpecifier> ParseMetaList(FTokenCursor& Cursor, std::string_view MacroName);
}

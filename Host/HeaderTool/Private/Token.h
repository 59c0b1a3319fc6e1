#pragma once

#include <string>
#include <string_view>

namespace ZRHeaderTool
{
	enum class ETokenKind
	{
		Identifier,
		Number,
		String,
		Character,
		Punctuation,
		Comment,
		Include,
		Directive,
		EndOfFile
	};

	struct FToken
	{
		ETokenKind Kind = ETokenKind::EndOfFile;

		/** Source spelling; for an Include the path between the quotes or angle brackets. */
		std::string Text;

		int Line = 0;

		/** Comments only: the last line the comment covers. */
		int EndLine = 0;

		/** Comments only: code precedes the comment on its first line, so it documents nothing below. */
		bool bTrailing = false;

		/** Code tokens only: the normalised doc comment right before this token, empty if none. */
		std::string DocComment;

		/** Matches identifiers and punctuation only, so a string literal never passes for a keyword. */
		bool Is(std::string_view InText) const
		{
			return (Kind == ETokenKind::Identifier || Kind == ETokenKind::Punctuation) && Text == InText;
		}

		bool IsIdentifier() const
		{
			return Kind == ETokenKind::Identifier;
		}
	};
}

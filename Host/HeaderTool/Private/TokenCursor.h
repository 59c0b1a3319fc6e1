#pragma once

#include "Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZRHeaderTool
{
	/** Walks the code tokens of a header; the last token is always EndOfFile. */
	class FTokenCursor
	{
	public:
		explicit FTokenCursor(const std::vector<FToken>& InTokens);

		const FToken& Peek(size_t Ahead = 0) const;
		const FToken& Next();

		bool IsAtEnd() const;
		bool PeekIs(std::string_view Text, size_t Ahead = 0) const;
		bool TryConsume(std::string_view Text);

		/** Consumes Text or fails with "expected 'Text' Context". */
		const FToken& Expect(std::string_view Text, std::string_view Context);

		/** Consumes an identifier or fails with "expected What". */
		const FToken& ExpectIdentifier(std::string_view What);

		/**
		 * Skips from an opening bracket to its partner. Skipped code is not reflected, so a
		 * reflection macro inside it is an error rather than silently lost.
		 */
		void SkipBalanced();

		/** Describes the token for an error message: "'X'" or "end of file". */
		static std::string Describe(const FToken& Token);

	private:
		const std::vector<FToken>& Tokens;
		size_t Position = 0;
	};
}

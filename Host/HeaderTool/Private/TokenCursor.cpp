/*
 * Walks a header's token list in one direction, with lookahead, and turns unexpected tokens into
 * header errors. Reading rests on Peek, which never moves, and Next, which is what moves Position.
 * The cursor holds a reference to the list, so the list must outlive it and must end in EndOfFile.
 */
#include "TokenCursor.h"

#include "HeaderTool/HeaderToolError.h"
#include "ReflectionMacros.h"

namespace ZRHeaderTool
{
	FTokenCursor::FTokenCursor(const std::vector<FToken>& InTokens)
	    : Tokens(InTokens)
	{
	}

	const FToken& FTokenCursor::Peek(size_t Ahead) const
	{
		// Looking past the end yields the last token, EndOfFile, so callers may look ahead without
		// checking bounds.
		const size_t Index = Position + Ahead;
		return Index < Tokens.size() ? Tokens[Index] : Tokens.back();
	}

	const FToken& FTokenCursor::Next()
	{
		const FToken& Token = Peek();
		// The last token is returned again and again but never passed, so a loop over Next must
		// test for EndOfFile itself.
		if (Position + 1 < Tokens.size())
		{
			++Position;
		}
		return Token;
	}

	bool FTokenCursor::IsAtEnd() const
	{
		return Peek().Kind == ETokenKind::EndOfFile;
	}

	bool FTokenCursor::PeekIs(std::string_view Text, size_t Ahead) const
	{
		return Peek(Ahead).Is(Text);
	}

	bool FTokenCursor::TryConsume(std::string_view Text)
	{
		if (!PeekIs(Text))
		{
			return false;
		}
		Next();
		return true;
	}

	const FToken& FTokenCursor::Expect(std::string_view Text, std::string_view Context)
	{
		if (!PeekIs(Text))
		{
			ThrowHeaderError(Peek().Line, "expected '" + std::string(Text) + "' " + std::string(Context) + ", found " + Describe(Peek()));
		}
		return Next();
	}

	const FToken& FTokenCursor::ExpectIdentifier(std::string_view What)
	{
		if (!Peek().IsIdentifier())
		{
			ThrowHeaderError(Peek().Line, "expected " + std::string(What) + ", found " + Describe(Peek()));
		}
		return Next();
	}

	void FTokenCursor::SkipBalanced()
	{
		// Taken unchecked: the cursor must already stand on an opening bracket. One counter serves
		// all three kinds, so "(a[0])" runs through depths 1, 2, 1, 0.
		const FToken& Open = Next();
		int Depth = 1;
		while (Depth > 0)
		{
			const FToken& Token = Next();
			if (Token.Kind == ETokenKind::EndOfFile)
			{
				ThrowHeaderError(Open.Line, "'" + Open.Text + "' is never closed");
			}
			if (Token.Is("(") || Token.Is("{") || Token.Is("["))
			{
				++Depth;
			}
			else if (Token.Is(")") || Token.Is("}") || Token.Is("]"))
			{
				--Depth;
			}
			else
			{
				ThrowIfReflectionMacro(Token);
			}
		}
	}

	std::string FTokenCursor::Describe(const FToken& Token)
	{
		return Token.Kind == ETokenKind::EndOfFile ? std::string("end of file") : "'" + Token.Text + "'";
	}
}

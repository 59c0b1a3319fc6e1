/*
 * Splits the lexer's output into code tokens and includes, and hangs each doc comment on the code
 * token after it. The pending comment is replaced by a later one and dropped by an include or
 * directive in between.
 */
#include "TokenStream.h"

#include "DocComment.h"
#include "Lexer.h"

namespace ZRHeaderTool
{
	FTokenStream TokenizeHeader(std::string_view Source)
	{
		FTokenStream Stream;
		std::string PendingDoc;
		for (FToken& Token : LexSource(Source))
		{
			switch (Token.Kind)
			{
				case ETokenKind::Comment:
					// A comment after code on its line documents that code, not what follows.
					if (!Token.bTrailing)
					{
						PendingDoc = NormaliseDocComment(Token.Text);
					}
					break;
				case ETokenKind::Include:
					Stream.Includes.push_back({Token.Text, Token.Line});
					PendingDoc.clear();
					break;
				case ETokenKind::Directive:
					PendingDoc.clear();
					break;
				default:
					Token.DocComment = std::move(PendingDoc);
					// A moved-from string has no guaranteed content, so it is cleared to keep the
					// comment off the next token.
					PendingDoc.clear();
					Stream.EndLine = Token.Line;
					Stream.Tokens.push_back(std::move(Token));
					break;
			}
		}
		return Stream;
	}
}

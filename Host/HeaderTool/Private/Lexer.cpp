/*
 * Turns header text into a flat list of tokens. LexSource normalises the line endings, then one
 * FLexer walks the copy from front to back, and Run picks a Lex method by the next characters.
 * Each of these starts at Pos, moves it past what it read and adds to Tokens. They share Line,
 * which must be advanced for every newline passed, and two flags about the current line, which
 * decide whether a comment trails code and whether '#' opens a directive.
 */
#include "Lexer.h"

#include "HeaderTool/HeaderToolError.h"
#include "TextUtils.h"

#include <cctype>
#include <string>

namespace ZRHeaderTool
{
	namespace
	{
		bool IsIdentifierStart(char C)
		{
			// The cast is needed because std::isalpha is undefined for negative values, and a byte
			// of UTF-8 text can be negative in a plain char.
			return std::isalpha(static_cast<unsigned char>(C)) != 0 || C == '_';
		}

		bool IsIdentifierChar(char C)
		{
			return IsIdentifierStart(C) || std::isdigit(static_cast<unsigned char>(C)) != 0;
		}

		bool IsDigit(char C)
		{
			return std::isdigit(static_cast<unsigned char>(C)) != 0;
		}

		bool IsEncodingPrefix(std::string_view Identifier)
		{
			return Identifier == "L" || Identifier == "u" || Identifier == "U" || Identifier == "u8";
		}

		bool IsRawStringPrefix(std::string_view Identifier)
		{
			return Identifier == "R" || Identifier == "LR" || Identifier == "uR" || Identifier == "UR" || Identifier == "u8R";
		}

		/** The punctuation of C++ code; anything else outside comments and literals is an error. */
		bool IsPunctuation(char C)
		{
			return std::string_view("{}[]()<>;:,.?*+-/%^&|~!=#\\").find(C) != std::string_view::npos;
		}

		// Leaves '\n' as the sole line break: "a\r\nb\rc" becomes "a\nb\nc". The lexer has no case
		// for '\r' and would report it as an unexpected character in code.
		std::string NormaliseLineEndings(std::string_view Source)
		{
			std::string Result;
			Result.reserve(Source.size());
			for (size_t Index = 0; Index < Source.size(); ++Index)
			{
				if (Source[Index] == '\r')
				{
					Result += '\n';
					if (Index + 1 < Source.size() && Source[Index + 1] == '\n')
					{
						++Index;
					}
				}
				else
				{
					Result += Source[Index];
				}
			}
			return Result;
		}

		/** "#include "X.h"" gives "X.h"; anything not shaped like an include gives an empty view. */
		std::string_view FindIncludePath(std::string_view Directive)
		{
			// Drops the '#', so the directive must not be empty; LexDirective runs only when it
			// stands on one.
			Directive = TrimBlanks(Directive.substr(1));
			// The character after the seven letters of "include" must not continue the word, so
			// "#include_next" is not taken for an include.
			if (!Directive.starts_with("include") || (Directive.size() > 7 && IsIdentifierChar(Directive[7])))
			{
				return {};
			}
			Directive = TrimBlanks(Directive.substr(7));
			if (Directive.empty())
			{
				return Directive;
			}
			const char Close = Directive.front() == '<' ? '>' : (Directive.front() == '"' ? '"' : '\0');
			if (Close == '\0')
			{
				// An operand without quotes or angle brackets, such as a macro name, is returned
				// as written and still counts as an include.
				return Directive;
			}
			const size_t End = Directive.find(Close, 1);
			// For "X.h" in quotes, End is 4 and the three characters from index 1 are returned.
			// Without a closing delimiter the rest of the line is the path.
			return Directive.substr(1, End == std::string_view::npos ? std::string_view::npos : End - 1);
		}

		class FLexer
		{
		public:
			explicit FLexer(std::string_view InSource)
			    : Source(InSource)
			{
			}

			std::vector<FToken> Run();

		private:
			char PeekChar(size_t Ahead = 0) const
			{
				// Gives '\0' past the end, so callers can look ahead without a bounds check of
				// their own.
				return Pos + Ahead < Source.size() ? Source[Pos + Ahead] : '\0';
			}

			bool StartsWith(std::string_view Text) const
			{
				// Pos must not be greater than the source size, or substr throws.
				return Source.substr(Pos).starts_with(Text);
			}

			void AddCodeToken(ETokenKind Kind, size_t Start, int StartLine);
			void LexDirective();
			void LexLineComment();
			void LexBlockComment();
			void LexWord();
			void LexNumber();
			void LexQuoted(size_t Start);
			void SkipBlockCommentBody(int StartLine);

			// A view, not a copy: the text must outlive the lexer.
			std::string_view Source;
			size_t Pos = 0;
			int Line = 1;
			bool bCodeOnLine = false;
			// Cleared by a code token or a block comment; from then on a '#' on the same line is
			// plain punctuation.
			bool bLineStart = true;
			std::vector<FToken> Tokens;
		};

		std::vector<FToken> FLexer::Run()
		{
			// Steps over a UTF-8 byte order mark, whose bytes would otherwise be unexpected
			// characters.
			if (StartsWith("\xEF\xBB\xBF"))
			{
				Pos = 3;
			}
			while (Pos < Source.size())
			{
				const char C = Source[Pos];
				if (C == '\n')
				{
					++Pos;
					++Line;
					bCodeOnLine = false;
					bLineStart = true;
				}
				else if (C == ' ' || C == '\t' || C == '\f' || C == '\v')
				{
					++Pos;
				}
				else if (C == '\\' && PeekChar(1) == '\n')
				{
					// A continued line counts for line numbers but leaves both flags alone, since
					// the logical line goes on.
					Pos += 2;
					++Line;
				}
				else if (C == '#' && bLineStart)
				{
					LexDirective();
				}
				else if (StartsWith("//"))
				{
					// Both comment forms are tested before punctuation, which would accept the '/'
					// by itself.
					LexLineComment();
				}
				else if (StartsWith("/*"))
				{
					LexBlockComment();
				}
				else if (IsIdentifierStart(C))
				{
					LexWord();
				}
				else if (IsDigit(C) || (C == '.' && IsDigit(PeekChar(1))))
				{
					// A '.' starts a number only before a digit, so ".5" is a number while "..."
					// becomes three punctuation tokens.
					LexNumber();
				}
				else if (C == '"' || C == '\'')
				{
					LexQuoted(Pos);
				}
				else if (IsPunctuation(C))
				{
					const size_t Start = Pos;
					// "::" stays whole so that parsers can take a lone ":" for a bit-field. No
					// other pair is joined: ">>" gives two tokens, which lets nested template
					// arguments close one level at a time.
					Pos += StartsWith("::") ? 2 : 1;
					AddCodeToken(ETokenKind::Punctuation, Start, Line);
				}
				else
				{
					ThrowHeaderError(Line, "unexpected character '" + std::string(1, C) + "': the header tool reads ASCII C++ code outside comments and literals");
				}
			}
			FToken End;
			End.Line = Line;
			Tokens.push_back(End);
			return std::move(Tokens);
		}

		// Call this after Pos has moved past the token, as the text runs from Start to Pos. The
		// line is passed in because a literal with an escaped newline ends on a later line than it
		// starts.
		void FLexer::AddCodeToken(ETokenKind Kind, size_t Start, int StartLine)
		{
			FToken Token;
			Token.Kind = Kind;
			Token.Text = std::string(Source.substr(Start, Pos - Start));
			Token.Line = StartLine;
			Tokens.push_back(std::move(Token));
			bCodeOnLine = true;
			bLineStart = false;
		}

		// Folds a directive and its continuation lines into one token. It stops in front of the
		// final '\n', which Run then counts.
		void FLexer::LexDirective()
		{
			const int StartLine = Line;
			std::string Text;
			while (Pos < Source.size() && Source[Pos] != '\n')
			{
				if (StartsWith("\\\n"))
				{
					Pos += 2;
					++Line;
					Text += ' ';
				}
				else if (StartsWith("//"))
				{
					while (Pos < Source.size() && Source[Pos] != '\n')
					{
						++Pos;
					}
				}
				else if (StartsWith("/*"))
				{
					SkipBlockCommentBody(Line);
					// The space keeps the words on either side of the comment apart.
					Text += ' ';
				}
				else
				{
					Text += Source[Pos];
					++Pos;
				}
			}
			const std::string_view IncludePath = FindIncludePath(Text);
			// Tests the pointer, not the length: "#include <>" gives an empty view that still
			// points into Text and is an Include, whereas the default view returned for other
			// directives has a null pointer.
			const bool bInclude = IncludePath.data() != nullptr;
			FToken Token;
			Token.Kind = bInclude ? ETokenKind::Include : ETokenKind::Directive;
			Token.Text = bInclude ? std::string(IncludePath) : Text;
			Token.Line = StartLine;
			Tokens.push_back(std::move(Token));
		}

		void FLexer::LexLineComment()
		{
			const size_t Start = Pos;
			while (Pos < Source.size() && Source[Pos] != '\n')
			{
				++Pos;
			}
			const std::string_view Text = Source.substr(Start, Pos - Start);
			// No token is added, so a marker line between two comment lines also keeps them from
			// being joined.
			if (Text.starts_with("//~"))
			{
				// Section markers ("//~ Begin UObject Interface") are notes to the reader, never docs.
				return;
			}
			FToken* Previous = Tokens.empty() ? nullptr : &Tokens.back();
			const bool bContinuesRun = !bCodeOnLine && Previous != nullptr && Previous->Kind == ETokenKind::Comment && !Previous->bTrailing && Previous->EndLine == Line - 1 && Previous->Text.starts_with("//");
			if (bContinuesRun)
			{
				Previous->Text += '\n';
				Previous->Text += Text;
				Previous->EndLine = Line;
				return;
			}
			FToken Token;
			Token.Kind = ETokenKind::Comment;
			Token.Text = std::string(Text);
			Token.Line = Line;
			Token.EndLine = Line;
			Token.bTrailing = bCodeOnLine;
			Tokens.push_back(std::move(Token));
		}

		void FLexer::SkipBlockCommentBody(int StartLine)
		{
			const size_t End = Source.find("*/", Pos + 2);
			if (End == std::string_view::npos)
			{
				ThrowHeaderError(StartLine, "unterminated comment");
			}
			for (size_t Index = Pos; Index < End; ++Index)
			{
				Line += Source[Index] == '\n' ? 1 : 0;
			}
			Pos = End + 2;
		}

		void FLexer::LexBlockComment()
		{
			const size_t Start = Pos;
			const int StartLine = Line;
			SkipBlockCommentBody(StartLine);
			FToken Token;
			Token.Kind = ETokenKind::Comment;
			Token.Text = std::string(Source.substr(Start, Pos - Start));
			Token.Line = StartLine;
			Token.EndLine = Line;
			Token.bTrailing = bCodeOnLine;
			Tokens.push_back(std::move(Token));
			// Code in front of the comment is on an earlier line now, so a comment that follows
			// must not be marked as trailing.
			if (Line != StartLine)
			{
				bCodeOnLine = false;
			}
			bLineStart = false;
		}

		void FLexer::LexWord()
		{
			const size_t Start = Pos;
			while (IsIdentifierChar(PeekChar()))
			{
				++Pos;
			}
			const std::string_view Word = Source.substr(Start, Pos - Start);
			// Only a word directly followed by a quote is a prefix; a variable named R or u stays
			// an ordinary identifier.
			if (PeekChar() == '"' && IsRawStringPrefix(Word))
			{
				ThrowHeaderError(Line, "raw string literal: the header tool reads plain string literals only");
			}
			if ((PeekChar() == '"' || PeekChar() == '\'') && IsEncodingPrefix(Word))
			{
				ThrowHeaderError(Line, "encoding prefix '" + std::string(Word) + "': the header tool reads plain literals only (text is UTF-8; TEXT() marks it as in the engine)");
			}
			AddCodeToken(ETokenKind::Identifier, Start, Line);
		}

		void FLexer::LexNumber()
		{
			const size_t Start = Pos;
			while (true)
			{
				const char C = PeekChar();
				// A sign belongs to the number only right after an exponent letter: "1e+5" is one
				// token, while "1+2" stops before the '+'.
				const bool bExponentSign = (C == '+' || C == '-') && Pos > Start && std::string_view("eEpP").find(Source[Pos - 1]) != std::string_view::npos;
				if (IsIdentifierChar(C) || C == '.' || C == '\'' || bExponentSign)
				{
					++Pos;
				}
				else
				{
					break;
				}
			}
			AddCodeToken(ETokenKind::Number, Start, Line);
		}

		void FLexer::LexQuoted(size_t Start)
		{
			const int StartLine = Line;
			const char Quote = Source[Pos];
			++Pos;
			while (true)
			{
				const char C = PeekChar();
				if (C == '\0' || C == '\n')
				{
					ThrowHeaderError(StartLine, Quote == '"' ? "unterminated string literal" : "unterminated character literal");
				}
				++Pos;
				if (C == '\\')
				{
					// Takes the escaped character unseen, so an escaped quote does not end the
					// literal, and an escaped newline is still counted.
					Line += PeekChar() == '\n' ? 1 : 0;
					++Pos;
				}
				else if (C == Quote)
				{
					break;
				}
			}
			AddCodeToken(Quote == '"' ? ETokenKind::String : ETokenKind::Character, Start, StartLine);
		}
	}

	std::vector<FToken> LexSource(std::string_view Source)
	{
		// Needs a name of its own because the lexer only views it; the tokens hold copies of their
		// text and outlive it.
		const std::string Normalised = NormaliseLineEndings(Source);
		return FLexer(Normalised).Run();
	}
}

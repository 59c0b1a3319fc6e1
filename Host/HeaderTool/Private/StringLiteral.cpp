/*
 * Converts between plain text and C++ string literals. Quoting escapes just backslash, double
 * quote and newline, and unquoting undoes these, so text that is quoted and then unquoted comes
 * back unchanged.
 */
#include "StringLiteral.h"

namespace ZRHeaderTool
{
	namespace
	{
		char DecodeSimpleEscape(char C)
		{
			switch (C)
			{
				case 'n':
					return '\n';
				case 't':
					return '\t';
				case 'r':
					return '\r';
				case '0':
					return '\0';
				default:
					// \\, \", \' and anything unknown stand for the character itself.
					return C;
			}
		}
	}

	std::string QuoteCppString(std::string_view Text)
	{
		std::string Result = "\"";
		for (const char C : Text)
		{
			switch (C)
			{
				case '\\':
					Result += "\\\\";
					break;
				case '"':
					Result += "\\\"";
					break;
				case '\n':
					Result += "\\n";
					break;
				default:
					Result += C;
					break;
			}
		}
		Result += '"';
		return Result;
	}

	std::string UnquoteCppString(std::string_view Literal)
	{
		// Text without both enclosing quotes is decoded as it stands.
		if (Literal.size() >= 2 && Literal.front() == '"' && Literal.back() == '"')
		{
			Literal = Literal.substr(1, Literal.size() - 2);
		}
		std::string Result;
		for (size_t Index = 0; Index < Literal.size(); ++Index)
		{
			// Skipping to the escaped character consumes the pair, so two backslashes give one. A
			// single backslash at the very end is kept.
			if (Literal[Index] == '\\' && Index + 1 < Literal.size())
			{
				++Index;
				Result += DecodeSimpleEscape(Literal[Index]);
			}
			else
			{
				Result += Literal[Index];
			}
		}
		return Result;
	}
}

/*
 * Reads one scoped enum from the token cursor into an FEnumInfo, going strictly forward: head,
 * name, underlying type, then enumerators up to the closing brace. Each helper consumes its own
 * tokens and leaves the cursor on the next part, so the calls in ParseEnum must keep their order.
 * Values are computed here, which is why only integer literals are accepted; any violation ends
 * the parse through ThrowHeaderError with a source line.
 */
#include "EnumParser.h"

#include "HeaderTool/HeaderToolError.h"
#include "TypeSpecifiers.h"
#include "TypeText.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace ZRHeaderTool
{
	namespace
	{
		/** Decimal, hex, octal or binary, with optional digit separators and u/l suffixes. */
		std::optional<uint64_t> ParseUnsignedLiteral(std::string_view Text)
		{
			std::string Digits;
			for (const char C : Text)
			{
				if (C != '\'')
				{
					Digits += C;
				}
			}
			// Neither u nor l is a hex digit, so stripping them cannot eat part of a value:
			// "0xFFul" becomes "0xFF".
			while (!Digits.empty() && (Digits.back() == 'u' || Digits.back() == 'U' || Digits.back() == 'l' || Digits.back() == 'L'))
			{
				Digits.pop_back();
			}
			int Base = 10;
			size_t Start = 0;
			// The prefix has to go before the conversion, as from_chars does not accept "0x" or
			// "0b" itself. A bare "0x" is too short for this case, falls through to octal and
			// fails there on the 'x'.
			if (Digits.size() > 2 && Digits[0] == '0' && (Digits[1] == 'x' || Digits[1] == 'X'))
			{
				Base = 16;
				Start = 2;
			}
			else if (Digits.size() > 2 && Digits[0] == '0' && (Digits[1] == 'b' || Digits[1] == 'B'))
			{
				Base = 2;
				Start = 2;
			}
			else if (Digits.size() > 1 && Digits[0] == '0')
			{
				// A lone "0" does not get here and is read as decimal; "010" does, and gives 8.
				Base = 8;
				Start = 1;
			}
			uint64_t Value = 0;
			const char* const First = Digits.data() + Start;
			const char* const Last = Digits.data() + Digits.size();
			const std::from_chars_result Result = std::from_chars(First, Last, Value, Base);
			// All characters must be used: "08" stops at the 8 and "1.5" at the point, and both
			// are refused. A value beyond 64 bits sets Result.ec.
			if (First == Last || Result.ec != std::errc() || Result.ptr != Last)
			{
				return std::nullopt;
			}
			return Value;
		}

		int64_t ParseEnumeratorValue(FTokenCursor& Cursor, const FToken& Name)
		{
			const bool bNegative = Cursor.TryConsume("-");
			const FToken& Literal = Cursor.Peek();
			const std::optional<uint64_t> Magnitude = Literal.Kind == ETokenKind::Number ? ParseUnsignedLiteral(Literal.Text) : std::nullopt;
			// The negative range reaches one further than the positive: 9223372036854775808 is
			// accepted after a minus sign and refused without one.
			const uint64_t Limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (bNegative ? 1 : 0);
			if (!Magnitude || *Magnitude > Limit)
			{
				ThrowHeaderError(Literal.Line, "the value of enumerator '" + Name.Text + "' must be an integer literal");
			}
			Cursor.Next();
			// What follows must end the value, so "1 << 2" is refused at "<<" and not silently
			// taken as 1.
			if (!Cursor.PeekIs(",") && !Cursor.PeekIs("}") && !Cursor.PeekIs("UMETA"))
			{
				ThrowHeaderError(Cursor.Peek().Line, "the value of enumerator '" + Name.Text + "' must be an integer literal");
			}
			// The negation is done unsigned, where it wraps instead of overflowing: for "-1", 0 -
			// 1 is the largest uint64_t, which converts to -1. Negating after the cast would
			// overflow for the lowest int64_t.
			return bNegative ? static_cast<int64_t>(0 - *Magnitude) : static_cast<int64_t>(*Magnitude);
		}

		void ExpectScopedEnumHead(FTokenCursor& Cursor)
		{
			if (Cursor.PeekIs("namespace"))
			{
				ThrowHeaderError(Cursor.Peek().Line, "old-style namespace enums are not supported; use 'enum class EName : uint8'");
			}
			const FToken& Enum = Cursor.Expect("enum", "after UENUM(...)");
			if (!Cursor.TryConsume("class") && !Cursor.TryConsume("struct"))
			{
				ThrowHeaderError(Enum.Line, "UENUM must be a scoped enum with an explicit underlying type ('enum class EName : uint8')");
			}
		}

		std::string ParseUnderlyingType(FTokenCursor& Cursor, const FToken& Name)
		{
			if (!Cursor.TryConsume(":"))
			{
				ThrowHeaderError(Name.Line, "UENUM '" + Name.Text + "' needs an explicit underlying type ('enum class " + Name.Text + " : uint8')");
			}
			std::vector<FToken> Type;
			// Gathers qualified names too, such as std::uint8_t, and stops at the body's "{".
			while (Cursor.Peek().IsIdentifier() || Cursor.PeekIs("::"))
			{
				Type.push_back(Cursor.Next());
			}
			if (Type.empty())
			{
				ThrowHeaderError(Cursor.Peek().Line, "expected the underlying type of '" + Name.Text + "'");
			}
			return RenderTokens(Type);
		}

		FEnumeratorInfo ParseEnumerator(FTokenCursor& Cursor, const std::string& EnumName, int64_t ImplicitValue)
		{
			const FToken& Name = Cursor.ExpectIdentifier("an enumerator of '" + EnumName + "'");
			FEnumeratorInfo Enumerator;
			Enumerator.Name = Name.Text;
			Enumerator.Line = Name.Line;
			// ImplicitValue is used only when there is no "=", as in C++.
			Enumerator.Value = Cursor.TryConsume("=") ? ParseEnumeratorValue(Cursor, Name) : ImplicitValue;
			if (Cursor.TryConsume("UMETA"))
			{
				ApplyMetaSpecifiers(ParseMetaList(Cursor, "UMETA"), Enumerator.MetaData);
			}
			Enumerator.MetaData.AddDocToolTip(Name.DocComment);
			if (!Cursor.PeekIs(",") && !Cursor.PeekIs("}"))
			{
				ThrowHeaderError(Cursor.Peek().Line, "expected ',' or '}' after enumerator '" + Name.Text + "', found " + FTokenCursor::Describe(Cursor.Peek()));
			}
			return Enumerator;
		}
	}

	FEnumInfo ParseEnum(FTokenCursor& Cursor, const FToken& Macro, const FSpecifierList& Specifiers)
	{
		ExpectScopedEnumHead(Cursor);
		const FToken& Name = Cursor.ExpectIdentifier("the enum's name");
		if (Name.Text.front() != 'E')
		{
			ThrowHeaderError(Name.Line, "invalid Unreal prefix on '" + Name.Text + "': a UENUM name starts with 'E'");
		}
		FEnumInfo Enum;
		Enum.Name = Name.Text;
		Enum.Line = Name.Line;
		Enum.UnderlyingType = ParseUnderlyingType(Cursor, Name);
		Enum.MetaData = ResolveEnumSpecifiers(Specifiers);
		Enum.MetaData.AddDocToolTip(Macro.DocComment);

		Cursor.Expect("{", "to open the body of '" + Enum.Name + "'");
		while (!Cursor.TryConsume("}"))
		{
			// Counts on from the previous enumerator, explicit or not: A = 5, B, C = 2, D gives B
			// the value 6 and D the value 3.
			const int64_t ImplicitValue = Enum.Enumerators.empty() ? 0 : Enum.Enumerators.back().Value + 1;
			Enum.Enumerators.push_back(ParseEnumerator(Cursor, Enum.Name, ImplicitValue));
			// The comma may be missing only before "}", which ParseEnumerator has already checked;
			// a trailing comma is accepted as well.
			Cursor.TryConsume(",");
		}
		Cursor.Expect(";", "after the body of '" + Enum.Name + "'");
		if (Enum.Enumerators.empty())
		{
			ThrowHeaderError(Name.Line, "UENUM '" + Enum.Name + "' has no enumerators");
		}
		return Enum;
	}
}

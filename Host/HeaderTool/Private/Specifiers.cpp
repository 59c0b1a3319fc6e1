/*
 * Recursive-descent parser for the parenthesised lists behind reflection macros.
 * ParseSpecifierList reads plain specifiers itself and hands each meta block to ParseMetaList;
 * both get their values through ParseValue. All functions share one cursor and leave it just past
 * what they consumed, so the order of calls mirrors the grammar. Context strings are passed down
 * only to word the errors.
 */
#include "Specifiers.h"

#include "HeaderTool/HeaderToolError.h"
#include "StringLiteral.h"
#include "TextUtils.h"

namespace ZRHeaderTool
{
	namespace
	{
		/** A string, an identifier or a number, as it appears in the value. */
		std::string ParseValueAtom(FTokenCursor& Cursor, std::string_view Context)
		{
			const FToken& Token = Cursor.Peek();
			// The text must begin with the quote itself, so prefixed literals such as L"..." fall
			// through to the error below.
			if (Token.Kind == ETokenKind::String && Token.Text.starts_with('"'))
			{
				return UnquoteCppString(Cursor.Next().Text);
			}
			if (Token.Kind == ETokenKind::Identifier || Token.Kind == ETokenKind::Number)
			{
				return Cursor.Next().Text;
			}
			// The sign is a token of its own, so it is taken only when a number follows, and "-"
			// and "5" are joined to "-5".
			if (Token.Is("-") && Cursor.Peek(1).Kind == ETokenKind::Number)
			{
				Cursor.Next();
				return "-" + Cursor.Next().Text;
			}
			ThrowHeaderError(Token.Line, "expected a value " + std::string(Context) + ", found " + FTokenCursor::Describe(Token));
		}

		/** An atom or an "A|B|C" chain, kept as written. */
		std::string ParseValue(FTokenCursor& Cursor, std::string_view Context)
		{
			std::string Value = ParseValueAtom(Cursor, Context);
			while (Cursor.TryConsume("|"))
			{
				// The bar is added back without blanks, so "A | B" gives "A|B". A bar with no
				// value after it fails in ParseValueAtom.
				Value += "|" + ParseValueAtom(Cursor, Context);
			}
			return Value;
		}

		std::vector<std::string> ParseValueList(FTokenCursor& Cursor, std::string_view Context)
		{
			std::vector<std::string> Values;
			Cursor.Expect("(", Context);
			// "()" gives an empty list. The closing parenthesis is tested again after each comma,
			// so "(A, B,)" is accepted here and gives two values, unlike the lists that use
			// ConsumeSeparator.
			while (!Cursor.TryConsume(")"))
			{
				Values.push_back(ParseValue(Cursor, Context));
				if (!Cursor.PeekIs(")"))
				{
					Cursor.Expect(",", Context);
				}
			}
			return Values;
		}

		/** Either ")" ends the list or "," separates items; a trailing comma is a typo, not style. */
		bool ConsumeSeparator(FTokenCursor& Cursor, std::string_view Context)
		{
			if (Cursor.TryConsume(")"))
			{
				return false;
			}
			// After a comma the caller's loop parses another item, so in "(A,)" the ")" is met
			// where an identifier is required and fails.
			Cursor.Expect(",", Context);
			return true;
		}

		FMetaSpecifier ParseMetaSpecifier(FTokenCursor& Cursor, const std::string& Context)
		{
			const FToken& Key = Cursor.ExpectIdentifier("a metadata key " + Context);
			FMetaSpecifier Meta;
			Meta.Key = Key.Text;
			Meta.Line = Key.Line;
			// Key is a reference that is still read after the cursor has moved on, so the cursor
			// must keep its tokens in place.
			Meta.Value = Cursor.TryConsume("=") ? ParseValue(Cursor, "for '" + Key.Text + "'") : "true";
			return Meta;
		}

		FSpecifier ParseSpecifier(FTokenCursor& Cursor, const std::string& Context)
		{
			const FToken& Name = Cursor.ExpectIdentifier("a specifier " + Context);
			FSpecifier Specifier;
			Specifier.Name = Name.Text;
			Specifier.Line = Name.Line;
			if (Cursor.TryConsume("="))
			{
				// Set apart from Values because "Name = ()" has a value yet leaves Values empty,
				// just as a bare "Name" does.
				Specifier.bHasValue = true;
				const std::string ValueContext = "for '" + Name.Text + "'";
				if (Cursor.PeekIs("("))
				{
					Specifier.Values = ParseValueList(Cursor, ValueContext);
				}
				else
				{
					Specifier.Values.push_back(ParseValue(Cursor, ValueContext));
				}
			}
			return Specifier;
		}
	}

	bool FSpecifierList::Has(std::string_view Name) const
	{
		for (const FSpecifier& Specifier : Specifiers)
		{
			if (EqualsIgnoreCase(Specifier.Name, Name))
			{
				return true;
			}
		}
		return false;
	}

	bool FSpecifierList::HasTrueMeta(std::string_view Key) const
	{
		for (const FMetaSpecifier& Entry : Meta)
		{
			// A key may occur more than once; one entry with the value true is enough, even after
			// another with false.
			if (EqualsIgnoreCase(Entry.Key, Key) && EqualsIgnoreCase(Entry.Value, "true"))
			{
				return true;
			}
		}
		return false;
	}

	FSpecifierList ParseSpecifierList(FTokenCursor& Cursor, std::string_view MacroName)
	{
		const std::string Context = "in " + std::string(MacroName) + "(...)";
		Cursor.Expect("(", "after " + std::string(MacroName));
		FSpecifierList List;
		if (Cursor.TryConsume(")"))
		{
			return List;
		}
		do
		{
			// "meta" in any case is taken as a keyword here and so never shows up among the
			// specifiers.
			if (Cursor.Peek().IsIdentifier() && EqualsIgnoreCase(Cursor.Peek().Text, "meta"))
			{
				Cursor.Next();
				Cursor.Expect("=", "after 'meta'");
				std::vector<FMetaSpecifier> Entries = ParseMetaList(Cursor, "meta");
				// Appending lets several meta blocks in one macro add up, in source order and with
				// duplicates kept.
				List.Meta.insert(List.Meta.end(), Entries.begin(), Entries.end());
			}
			else
			{
				List.Specifiers.push_back(ParseSpecifier(Cursor, Context));
			}
		} while (ConsumeSeparator(Cursor, Context));
		return List;
	}

	std::vector<FMetaSpecifier> ParseMetaList(FTokenCursor& Cursor, std::string_view MacroName)
	{
		const std::string Context = "in " + std::string(MacroName) + "(...)";
		Cursor.Expect("(", "after " + std::string(MacroName));
		std::vector<FMetaSpecifier> Entries;
		if (Cursor.TryConsume(")"))
		{
			return Entries;
		}
		do
		{
			Entries.push_back(ParseMetaSpecifier(Cursor, Context));
		} while (ConsumeSeparator(Cursor, Context));
		return Entries;
	}
}

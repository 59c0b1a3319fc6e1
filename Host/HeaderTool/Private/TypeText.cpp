/*
 * Turns the tokens of a declaration back into text and finds the object classes it refers to.
 * Spacing is decided afresh from each pair of neighbouring tokens, so the layout of the source has
 * no effect. The class search works on the same token spans and looks only at the tokens around a
 * candidate name.
 */
#include "TypeText.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace ZRHeaderTool
{
	namespace
	{
		constexpr auto ObjectWrappers = std::to_array<std::string_view>({"TObjectPtr", "TSubclassOf", "TWeakObjectPtr"});

		bool IsWord(const FToken& Token)
		{
			return Token.Kind == ETokenKind::Identifier || Token.Kind == ETokenKind::Number;
		}

		// "const UFoo* Bar" gets a space between its two words and one after the star, but none
		// before the star; a comma is followed by a space whatever comes next.
		bool NeedsSpaceBetween(const FToken& Previous, const FToken& Current)
		{
			if (Previous.Is(","))
			{
				return true;
			}
			return IsWord(Current) && (IsWord(Previous) || Previous.Is("*") || Previous.Is("&"));
		}

		bool IsElaboration(const FToken& Token)
		{
			return Token.Is("class") || Token.Is("struct");
		}

		bool IsObjectWrapper(const FToken& Token)
		{
			return Token.IsIdentifier() && std::find(ObjectWrappers.begin(), ObjectWrappers.end(), Token.Text) != ObjectWrappers.end();
		}

		bool HasObjectClassPrefix(const FToken& Token)
		{
			// The first letter is only a hint, since other names start with U or A too; the caller
			// also asks for a pointer or a wrapper.
			return Token.IsIdentifier() && (Token.Text.front() == 'U' || Token.Text.front() == 'A');
		}

		/** Whether Tokens[Index] is the argument of TObjectPtr<...> and its kin, past "class" or "const". */
		bool IsWrappedObject(std::span<const FToken> Tokens, size_t Index)
		{
			while (Index > 0 && (IsElaboration(Tokens[Index - 1]) || Tokens[Index - 1].Is("const")))
			{
				--Index;
			}
			// For "TSubclassOf<class UFoo>" the index moves from 3 to 2, and tokens 1 and 0 are
			// then the bracket and the wrapper. The lower bound keeps the unsigned subtraction
			// from wrapping.
			return Index >= 2 && Tokens[Index - 1].Is("<") && IsObjectWrapper(Tokens[Index - 2]);
		}
	}

	std::string RenderTokens(std::span<const FToken> Tokens)
	{
		std::string Result;
		const FToken* Previous = nullptr;
		for (const FToken& Token : Tokens)
		{
			if (Previous != nullptr && NeedsSpaceBetween(*Previous, Token))
			{
				Result += ' ';
			}
			Result += Token.Text;
			Previous = &Token;
		}
		return Result;
	}

	std::string RenderPropertyType(std::span<const FToken> Tokens)
	{
		// Dropped before rendering, so that spacing is worked out between the tokens that remain:
		// "const class UFoo*" becomes "const UFoo*".
		std::vector<FToken> Plain;
		for (const FToken& Token : Tokens)
		{
			if (!IsElaboration(Token))
			{
				Plain.push_back(Token);
			}
		}
		return RenderTokens(Plain);
	}

	std::vector<std::string> CollectReferencedClasses(std::span<const FToken> Tokens)
	{
		std::set<std::string> Classes;
		for (size_t Index = 0; Index < Tokens.size(); ++Index)
		{
			if (!HasObjectClassPrefix(Tokens[Index]))
			{
				continue;
			}
			// The star must be the very next token after the name.
			const bool bRawPointer = Index + 1 < Tokens.size() && Tokens[Index + 1].Is("*");
			if (bRawPointer || IsWrappedObject(Tokens, Index))
			{
				Classes.insert(Tokens[Index].Text);
			}
		}
		return {Classes.begin(), Classes.end()};
	}
}

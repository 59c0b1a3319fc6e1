/*
 * Parses the member declaration behind a UPROPERTY or UFUNCTION macro into a description of it.
 * Both entry points expect the cursor just after the macro token, read the specifier list first
 * and then consume the declaration through its closing ";" or inline body. Type and name are not
 * told apart by grammar: tokens are gathered up to a delimiter outside template arguments, the
 * last one is the name and those before it are the type. Unsupported forms are reported through
 * ThrowHeaderError at the line they stand on, or at the macro if no declaration is found.
 */
#include "MemberParser.h"

#include "HeaderTool/HeaderToolError.h"
#include "PropertySpecifiers.h"
#include "Specifiers.h"
#include "TypeText.h"

#include <vector>

namespace ZRHeaderTool
{
	namespace
	{
		// Leaves out "<", which may be a comparison inside a value.
		bool IsOpener(const FToken& Token)
		{
			return Token.Is("(") || Token.Is("{") || Token.Is("[");
		}

		/** Tells which parts of a member declaration UPROPERTY cannot reflect. */
		void CheckPropertyDeclarationToken(const FToken& Token)
		{
			if (Token.Is(":"))
			{
				ThrowHeaderError(Token.Line, "bit-field properties are not supported; use a bool");
			}
			if (Token.Is("["))
			{
				ThrowHeaderError(Token.Line, "static array properties are not supported; use TArray");
			}
			if (Token.Is("&"))
			{
				ThrowHeaderError(Token.Line, "reference properties are not supported");
			}
			if (Token.Is("static"))
			{
				ThrowHeaderError(Token.Line, "static members cannot be UPROPERTYs");
			}
			if (Token.Is(","))
			{
				ThrowHeaderError(Token.Line, "declare one member per UPROPERTY");
			}
			if (Token.Is("("))
			{
				ThrowHeaderError(Token.Line, "UPROPERTY must be followed by a member variable, not a function");
			}
		}

		/** Everything up to the first top-level "=", "{" or ";": the type followed by the name. */
		std::vector<FToken> CollectPropertyDeclaration(FTokenCursor& Cursor, const FToken& Macro)
		{
			std::vector<FToken> Tokens;
			int AngleDepth = 0;
			while (true)
			{
				const FToken& Token = Cursor.Peek();
				if (Token.Kind == ETokenKind::EndOfFile || Token.Is("}"))
				{
					ThrowHeaderError(Macro.Line, "UPROPERTY is not followed by a member declaration");
				}
				// Delimiters count only outside angle brackets. They stay unread, so
				// SkipInitializer can see which one ended the declaration.
				if (AngleDepth == 0 && (Token.Is("=") || Token.Is("{") || Token.Is(";")))
				{
					return Tokens;
				}
				AngleDepth += Token.Is("<") ? 1 : (Token.Is(">") ? -1 : 0);
				// Template arguments may hold commas, parentheses and "&", so "TMap<K, V> Map;"
				// passes: its comma is met at depth 1. "static" is refused at any depth.
				if (AngleDepth == 0 || Token.Is("static"))
				{
					CheckPropertyDeclarationToken(Token);
				}
				Tokens.push_back(Cursor.Next());
			}
		}

		/** Skips "= value;" or "{ value };"; the value itself does not matter to reflection. */
		void SkipInitializer(FTokenCursor& Cursor)
		{
			if (Cursor.PeekIs("{"))
			{
				Cursor.SkipBalanced();
			}
			else if (Cursor.TryConsume("="))
			{
				// With neither "{" nor "=" there is no initializer, and only the ";" below is left
				// to read.
				while (!Cursor.PeekIs(";"))
				{
					const FToken& Token = Cursor.Peek();
					if (Token.Kind == ETokenKind::EndOfFile || Token.Is("}"))
					{
						// Stops without an error of its own; the Expect below then meets this
						// token instead of ";".
						break;
					}
					// Bracketed groups are skipped whole, so a ";" in a lambda body does not end
					// the initializer.
					if (IsOpener(Token))
					{
						Cursor.SkipBalanced();
					}
					else
					{
						Cursor.Next();
					}
				}
			}
			Cursor.Expect(";", "after the member declaration");
		}

		/** Splits "A a, TMap<K, V> b = {1, 2}" at the commas that separate parameters. */
		std::vector<std::vector<FToken>> SplitParameters(const std::vector<FToken>& Tokens)
		{
			// Starts with one empty list, so the result is never empty. A trailing comma leaves an
			// empty last list, which ParseParameters rejects.
			std::vector<std::vector<FToken>> Parameters(1);
			int BracketDepth = 0;
			int AngleDepth = 0;
			bool bInDefault = false;
			for (const FToken& Token : Tokens)
			{
				BracketDepth += IsOpener(Token) ? 1 : ((Token.Is(")") || Token.Is("}") || Token.Is("]")) ? -1 : 0);
				// A default value may compare with '<', so angles only nest in the type.
				if (!bInDefault)
				{
					AngleDepth += Token.Is("<") ? 1 : (Token.Is(">") ? -1 : 0);
				}
				// In the example above, the comma between K and V is at angle depth 1 and the one
				// between 1 and 2 at bracket depth 1, so only the comma after "a" splits.
				if (BracketDepth == 0 && AngleDepth == 0 && Token.Is(","))
				{
					Parameters.emplace_back();
					bInDefault = false;
					continue;
				}
				// Set before the push below, so the "=" is dropped along with the default value.
				bInDefault = bInDefault || (BracketDepth == 0 && AngleDepth == 0 && Token.Is("="));
				if (!bInDefault)
				{
					Parameters.back().push_back(Token);
				}
			}
			return Parameters;
		}

		std::vector<FParameterInfo> ParseParameters(const std::vector<FToken>& Tokens, int Line)
		{
			std::vector<FParameterInfo> Parameters;
			// "(void)" means no parameters, as in C.
			if (Tokens.empty() || (Tokens.size() == 1 && Tokens.front().Is("void")))
			{
				return Parameters;
			}
			for (const std::vector<FToken>& Parameter : SplitParameters(Tokens))
			{
				// The thunk forwards parameters by name, so an unnamed one cannot be forwarded.
				if (Parameter.size() < 2 || !Parameter.back().IsIdentifier())
				{
					// An empty parameter has no token to take a line from, so the line of the
					// function name stands in.
					ThrowHeaderError(Parameter.empty() ? Line : Parameter.front().Line, "every UFUNCTION parameter needs a name");
				}
				const std::span<const FToken> Type(Parameter.data(), Parameter.size() - 1);
				Parameters.push_back({RenderTokens(Type), Parameter.back().Text});
			}
			return Parameters;
		}

		/** Collects the tokens between the parentheses the cursor stands on. */
		std::vector<FToken> CollectParenthesised(FTokenCursor& Cursor)
		{
			const FToken& Open = Cursor.Expect("(", "to open the parameter list");
			std::vector<FToken> Tokens;
			// The opening parenthesis is already consumed. For "(TFunction<void(int)> F)" the
			// depth goes to 2 and back to 1, and the last ")" brings it to 0 and is not collected.
			int Depth = 1;
			while (true)
			{
				const FToken& Token = Cursor.Next();
				if (Token.Kind == ETokenKind::EndOfFile)
				{
					ThrowHeaderError(Open.Line, "'(' is never closed");
				}
				Depth += Token.Is("(") ? 1 : (Token.Is(")") ? -1 : 0);
				if (Depth == 0)
				{
					return Tokens;
				}
				Tokens.push_back(Token);
			}
		}

		/** Return type and name: everything before the parameter list, without "virtual". */
		std::vector<FToken> CollectFunctionHead(FTokenCursor& Cursor, const FToken& Macro)
		{
			std::vector<FToken> Head;
			int AngleDepth = 0;
			// A "(" within template arguments does not end the head, so a return type such as
			// TFunction<void(int)> is read in full.
			while (AngleDepth > 0 || !Cursor.PeekIs("("))
			{
				const FToken& Token = Cursor.Peek();
				if (Token.Kind == ETokenKind::EndOfFile || Token.Is(";") || Token.Is("{") || Token.Is("}"))
				{
					ThrowHeaderError(Macro.Line, "UFUNCTION is not followed by a function declaration");
				}
				AngleDepth += Token.Is("<") ? 1 : (Token.Is(">") ? -1 : 0);
				if (!Token.Is("virtual"))
				{
					Head.push_back(Token);
				}
				Cursor.Next();
			}
			// Demands a return type as well as a name, which turns away constructors. Operators
			// fail too when their last token is a symbol.
			if (Head.size() < 2 || !Head.back().IsIdentifier())
			{
				ThrowHeaderError(Macro.Line, "UFUNCTION is not followed by a function declaration");
			}
			return Head;
		}

		/** Reads "const", "override" and "final" up to ";" or an inline body. */
		void ParseFunctionTail(FTokenCursor& Cursor, FFunctionInfo& Function)
		{
			while (true)
			{
				const FToken& Token = Cursor.Peek();
				if (Token.Is("const"))
				{
					Function.bConst = true;
				}
				else if (Token.Is(";"))
				{
					Cursor.Next();
					return;
				}
				else if (Token.Is("{"))
				{
					if (Function.bNativeEvent)
					{
						ThrowHeaderError(Token.Line, "BlueprintNativeEvent '" + Function.Name + "' must not have a body; implement " + Function.Name + "_Implementation instead");
					}
					Cursor.SkipBalanced();
					// A ";" after an inline body is legal but optional.
					Cursor.TryConsume(";");
					return;
				}
				else if (!Token.Is("override") && !Token.Is("final"))
				{
					// The "=" of a pure virtual "= 0" ends up here, as does the end of the file,
					// so the loop cannot run on past it.
					ThrowHeaderError(Token.Line, "unexpected " + FTokenCursor::Describe(Token) + " after the parameters of UFUNCTION '" + Function.Name + "'");
				}
				Cursor.Next();
			}
		}
	}

	FPropertyInfo ParseProperty(FTokenCursor& Cursor, const FToken& Macro, EAccess Access)
	{
		const FSpecifierList Specifiers = ParseSpecifierList(Cursor, "UPROPERTY");
		const std::vector<FToken> Declaration = CollectPropertyDeclaration(Cursor, Macro);
		if (Declaration.size() < 2 || !Declaration.back().IsIdentifier())
		{
			ThrowHeaderError(Declaration.empty() ? Macro.Line : Declaration.back().Line, "expected a type and a name after UPROPERTY");
		}
		SkipInitializer(Cursor);

		// A view into Declaration, which must stay unchanged while Type is in use.
		const std::span<const FToken> Type(Declaration.data(), Declaration.size() - 1);
		FPropertyTraits Traits = ResolvePropertySpecifiers(Specifiers, Access);
		FPropertyInfo Property;
		Property.Name = Declaration.back().Text;
		Property.TypeText = RenderPropertyType(Type);
		Property.Flags = std::move(Traits.Flags);
		Property.MetaData = std::move(Traits.MetaData);
		// Comes after the specifiers' metadata is in place, so that a ToolTip written there wins
		// over the doc comment.
		Property.MetaData.AddDocToolTip(Macro.DocComment);
		Property.Access = Access;
		Property.ReferencedClasses = CollectReferencedClasses(Type);
		Property.Line = Declaration.back().Line;
		return Property;
	}

	FFunctionInfo ParseFunction(FTokenCursor& Cursor, const FToken& Macro)
	{
		const FSpecifierList Specifiers = ParseSpecifierList(Cursor, "UFUNCTION");
		const std::vector<FToken> Head = CollectFunctionHead(Cursor, Macro);
		const std::vector<FToken> ParameterTokens = CollectParenthesised(Cursor);

		FFunctionInfo Function;
		Function.Name = Head.back().Text;
		Function.ReturnType = RenderTokens(std::span<const FToken>(Head.data(), Head.size() - 1));
		Function.Parameters = ParseParameters(ParameterTokens, Head.back().Line);
		// Must be set before ParseFunctionTail, which refuses a body on the strength of this flag
		// and names the function in its errors.
		Function.bNativeEvent = Specifiers.Has("BlueprintNativeEvent");
		Function.Line = Head.back().Line;
		ParseFunctionTail(Cursor, Function);
		return Function;
	}
}

/*
 * Turns a header's text into an FHeaderInfo: the source is tokenized first, then a single forward
 * pass over the tokens looks for reflected types outside all braces. Each one is read as
 * specifiers, head and body, and the methods share one cursor, so each must leave it exactly where
 * the next begins. Records are parsed here, while enums, properties and functions go to their own
 * parsers. The include list, collected by the tokenizer, is checked last. Errors leave through
 * ThrowHeaderError, so no partial result is returned.
 */
#include "HeaderTool/HeaderParser.h"

#include "EnumParser.h"
#include "HeaderTool/HeaderToolError.h"
#include "MemberParser.h"
#include "ReflectionMacros.h"
#include "Specifiers.h"
#include "TokenCursor.h"
#include "TokenStream.h"
#include "TypeSpecifiers.h"

#include <optional>
#include <string>

namespace ZRHeaderTool
{
	namespace
	{
		enum class ERecordKind
		{
			Class,
			Struct
		};

		/** What "class|struct [API] Name [final] [: public Base, ...] {" declares. */
		struct FRecordHead
		{
			// Points at a token the cursor handed out, so it is good only while the parser runs;
			// the finished type copies the text. ParseRecordHead sets it before returning.
			const FToken* Name = nullptr;
			std::string SuperName;
			bool bRequiredAPI = false;
		};

		struct FRecordBody
		{
			std::vector<FPropertyInfo> Properties;
			std::vector<FFunctionInfo> Functions;
			// Zero means that GENERATED_BODY() has not been seen; both the duplicate check and the
			// missing check rely on it.
			int GeneratedBodyLine = 0;
		};

		const char* GetMacroName(ERecordKind Kind)
		{
			return Kind == ERecordKind::Class ? "UCLASS" : "USTRUCT";
		}

		bool IsApiMacro(const FToken& Token)
		{
			// The length test asks for something before the suffix, so a bare "_API" is not a
			// macro.
			return Token.IsIdentifier() && Token.Text.size() > 4 && Token.Text.ends_with("_API");
		}

		std::optional<EAccess> FindAccessSpecifier(const FToken& Token)
		{
			if (Token.Is("public"))
			{
				return EAccess::Public;
			}
			if (Token.Is("protected"))
			{
				return EAccess::Protected;
			}
			if (Token.Is("private"))
			{
				return EAccess::Private;
			}
			return std::nullopt;
		}

		void CheckPrefix(const FToken& Name, ERecordKind Kind)
		{
			const char First = Name.Text.front();
			const bool bValid = Kind == ERecordKind::Class ? (First == 'U' || First == 'A') : First == 'F';
			if (!bValid)
			{
				const char* Expected = Kind == ERecordKind::Class ? "'U' or 'A'" : "'F'";
				ThrowHeaderError(Name.Line, "invalid Unreal prefix on '" + Name.Text + "': a " + GetMacroName(Kind) + " name starts with " + Expected);
			}
		}

		class FHeaderParser
		{
		public:
			FHeaderParser(const FTokenStream& InStream, std::string_view InStem)
			    : Stream(InStream)
			    , Cursor(InStream.Tokens)
			    , Stem(InStem)
			{
			}

			FHeaderInfo Parse();

		private:
			void ParseReflectedType(const FToken& Macro);
			FClassInfo ParseClass(const FToken& Macro, const FSpecifierList& Specifiers);
			FStructInfo ParseStruct(const FToken& Macro, const FSpecifierList& Specifiers);
			FRecordHead ParseRecordHead(ERecordKind Kind);
			std::string ParseBaseList(ERecordKind Kind, const FToken& Name);
			FRecordBody ParseRecordBody(ERecordKind Kind, const FToken& Name);
			void ParseGeneratedBody(ERecordKind Kind, const FToken& Name, FRecordBody& Body, EAccess& Access);
			void CheckGeneratedInclude(int FirstTypeLine) const;

			// A reference: the stream has to outlive the parser, as the local in ParseHeader does.
			const FTokenStream& Stream;
			FTokenCursor Cursor;
			std::string Stem;
			FHeaderInfo Header;
		};

		FHeaderInfo FHeaderParser::Parse()
		{
			// Braces outside reflected types belong to namespaces, plain classes and function bodies.
			int Depth = 0;
			int FirstTypeLine = 0;
			while (!Cursor.IsAtEnd())
			{
				const FToken& Token = Cursor.Next();
				if (Token.Is("{"))
				{
					++Depth;
				}
				else if (Token.Is("}"))
				{
					// A stray "}" must not push the depth below zero, or later types would no
					// longer be at depth 0 and would be missed.
					Depth = Depth > 0 ? Depth - 1 : 0;
				}
				else if (Depth == 0 && IsTypeMacro(Token))
				{
					// Keeps the first type's line, where a missing generated include is reported.
					// The type's own braces are consumed inside the call below, so they do not
					// affect Depth.
					FirstTypeLine = FirstTypeLine == 0 ? Token.Line : FirstTypeLine;
					ParseReflectedType(Token);
				}
				else
				{
					// A type macro inside braces arrives here too, since types are only parsed at
					// depth 0.
					ThrowIfReflectionMacro(Token);
				}
			}
			CheckGeneratedInclude(FirstTypeLine);
			// Moves the result out of the member, so Parse can be called only once per parser.
			return std::move(Header);
		}

		void FHeaderParser::ParseReflectedType(const FToken& Macro)
		{
			// Has to run first: it takes the macro's argument list, and the head parser expects
			// "class" or "struct" right after it.
			const FSpecifierList Specifiers = ParseSpecifierList(Cursor, Macro.Text);
			if (Macro.Is("UCLASS"))
			{
				Header.Types.emplace_back(ParseClass(Macro, Specifiers));
			}
			else if (Macro.Is("USTRUCT"))
			{
				Header.Types.emplace_back(ParseStruct(Macro, Specifiers));
			}
			else
			{
				Header.Types.emplace_back(ParseEnum(Cursor, Macro, Specifiers));
			}
		}

		FClassInfo FHeaderParser::ParseClass(const FToken& Macro, const FSpecifierList& Specifiers)
		{
			const FRecordHead Head = ParseRecordHead(ERecordKind::Class);
			// Needs the head, because whether the API macro was present is one of its inputs.
			FClassTraits Traits = ResolveClassSpecifiers(Specifiers, Head.bRequiredAPI);
			FRecordBody Body = ParseRecordBody(ERecordKind::Class, *Head.Name);

			FClassInfo Class;
			Class.Name = Head.Name->Text;
			Class.SuperName = Head.SuperName;
			Class.Flags = std::move(Traits.Flags);
			Class.MetaData = std::move(Traits.MetaData);
			Class.MetaData.AddDocToolTip(Macro.DocComment);
			Class.Properties = std::move(Body.Properties);
			Class.Functions = std::move(Body.Functions);
			Class.Line = Head.Name->Line;
			Class.GeneratedBodyLine = Body.GeneratedBodyLine;
			return Class;
		}

		FStructInfo FHeaderParser::ParseStruct(const FToken& Macro, const FSpecifierList& Specifiers)
		{
			const FRecordHead Head = ParseRecordHead(ERecordKind::Struct);
			FMetaData MetaData = ResolveStructSpecifiers(Specifiers);
			FRecordBody Body = ParseRecordBody(ERecordKind::Struct, *Head.Name);

			FStructInfo Struct;
			Struct.Name = Head.Name->Text;
			Struct.SuperName = Head.SuperName;
			Struct.MetaData = std::move(MetaData);
			Struct.MetaData.AddDocToolTip(Macro.DocComment);
			Struct.Properties = std::move(Body.Properties);
			Struct.Line = Head.Name->Line;
			Struct.GeneratedBodyLine = Body.GeneratedBodyLine;
			return Struct;
		}

		FRecordHead FHeaderParser::ParseRecordHead(ERecordKind Kind)
		{
			const char* Keyword = Kind == ERecordKind::Class ? "class" : "struct";
			Cursor.Expect(Keyword, std::string("after ") + GetMacroName(Kind) + "(...)");
			FRecordHead Head;
			// The macro counts as one only if another identifier follows. In "class UFOO_API :
			// public UObject" the next token is ":", so UFOO_API is the class's name.
			if (IsApiMacro(Cursor.Peek()) && Cursor.Peek(1).IsIdentifier())
			{
				Cursor.Next();
				Head.bRequiredAPI = true;
			}
			Head.Name = &Cursor.ExpectIdentifier(std::string("the name of the ") + Keyword);
			CheckPrefix(*Head.Name, Kind);
			Cursor.TryConsume("final");
			Head.SuperName = ParseBaseList(Kind, *Head.Name);
			Cursor.Expect("{", "to open the body of '" + Head.Name->Text + "'");
			return Head;
		}

		std::string FHeaderParser::ParseBaseList(ERecordKind Kind, const FToken& Name)
		{
			if (!Cursor.TryConsume(":"))
			{
				if (Kind == ERecordKind::Class)
				{
					ThrowHeaderError(Name.Line, "UCLASS '" + Name.Text + "' must derive from a base class");
				}
				// A struct may stand alone; its empty SuperName records that it has no base.
				return {};
			}
			// A UCLASS must inherit publicly; a struct already does by default.
			if (!Cursor.TryConsume("public") && Kind == ERecordKind::Class)
			{
				ThrowHeaderError(Cursor.Peek().Line, "UCLASS '" + Name.Text + "' must inherit publicly from its base class");
			}
			std::string SuperName = Cursor.ExpectIdentifier("the base of '" + Name.Text + "'").Text;
			// Further bases are interfaces, which the generated code does not register.
			while (!Cursor.PeekIs("{") && !Cursor.IsAtEnd() && !Cursor.PeekIs(";"))
			{
				// Stopping at ";" or the end of the file leaves the missing "{" for
				// ParseRecordHead to report.
				Cursor.Next();
			}
			return SuperName;
		}

		FRecordBody FHeaderParser::ParseRecordBody(ERecordKind Kind, const FToken& Name)
		{
			FRecordBody Body;
			// The C++ defaults, in force until the first access label.
			EAccess Access = Kind == ERecordKind::Class ? EAccess::Private : EAccess::Public;
			while (!Cursor.TryConsume("}"))
			{
				const FToken& Token = Cursor.Peek();
				const std::optional<EAccess> NewAccess = FindAccessSpecifier(Token);
				if (Token.Kind == ETokenKind::EndOfFile)
				{
					ThrowHeaderError(Name.Line, "the body of '" + Name.Text + "' is never closed");
				}
				else if (NewAccess && Cursor.PeekIs(":", 1))
				{
					// The label is two tokens, the keyword and its colon, hence two calls to Next.
					Access = *NewAccess;
					Cursor.Next();
					Cursor.Next();
				}
				else if (Token.Is("GENERATED_BODY"))
				{
					// Access goes by reference, since the macro can change it for the members that
					// follow.
					ParseGeneratedBody(Kind, Name, Body, Access);
				}
				else if (Token.Is("UPROPERTY"))
				{
					Cursor.Next();
					// The property gets the access in force at this point in the body, so labels
					// must be tracked in source order.
					Body.Properties.push_back(ParseProperty(Cursor, Token, Access));
				}
				else if (Token.Is("UFUNCTION") && Kind == ERecordKind::Class)
				{
					Cursor.Next();
					// Only classes get here; in a struct, UFUNCTION falls through to the last
					// branch.
					Body.Functions.push_back(ParseFunction(Cursor, Token));
				}
				else if (Token.Is("(") || Token.Is("{") || Token.Is("["))
				{
					// Skips parameter lists, inline function bodies and nested types whole.
					// Otherwise the "}" of "bool IsValid() const { return ID != 0; }" would end
					// the record, and labels inside a nested type would change Access.
					Cursor.SkipBalanced();
				}
				else
				{
					ThrowIfReflectionMacro(Token);
					// Ordinary members are passed over token by token; only members marked with a
					// macro are recorded.
					Cursor.Next();
				}
			}
			// The semicolon must come straight after the brace, so declaring a variable along with
			// the type is refused.
			Cursor.Expect(";", "after the body of '" + Name.Text + "'");
			if (Body.GeneratedBodyLine == 0)
			{
				ThrowHeaderError(Name.Line, std::string(GetMacroName(Kind)) + " '" + Name.Text + "' has no GENERATED_BODY()");
			}
			return Body;
		}

		void FHeaderParser::ParseGeneratedBody(ERecordKind Kind, const FToken& Name, FRecordBody& Body, EAccess& Access)
		{
			const FToken& Macro = Cursor.Next();
			if (Body.GeneratedBodyLine != 0)
			{
				ThrowHeaderError(Macro.Line, "GENERATED_BODY() appears twice in '" + Name.Text + "'");
			}
			Cursor.Expect("(", "after GENERATED_BODY");
			Cursor.Expect(")", "after GENERATED_BODY(");
			// The line is stored as well as the fact, and ends up in the type's GeneratedBodyLine.
			Body.GeneratedBodyLine = Macro.Line;
			// The engine's macro ends a class's block of declarations with "private:".
			if (Kind == ERecordKind::Class)
			{
				Access = EAccess::Private;
			}
		}

		void FHeaderParser::CheckGeneratedInclude(int FirstTypeLine) const
		{
			const std::string Expected = Stem + ".generated.h";
			const std::vector<FIncludeDirective>& Includes = Stream.Includes;
			for (size_t Index = 0; Index < Includes.size(); ++Index)
			{
				// The whole path must match: for the stem "Foo", "Foo.generated.h" is found but
				// "Sub/Foo.generated.h" is not.
				if (Includes[Index].Path != Expected)
				{
					continue;
				}
				// Looking at the next include is enough, as any successor proves that this one is
				// not last.
				if (Index + 1 < Includes.size())
				{
					const FIncludeDirective& Later = Includes[Index + 1];
					ThrowHeaderError(Later.Line, "#include \"" + Later.Path + "\" comes after #include \"" + Expected + "\", which must be the last #include");
				}
				return;
			}
			ThrowHeaderError(FirstTypeLine == 0 ? 1 : FirstTypeLine, "missing #include \"" + Expected + "\"");
		}
	}

	FHeaderInfo ParseHeader(std::string_view Source, std::string_view Stem)
	{
		// Kept in a named local because FHeaderParser holds a reference to it during Parse.
		const FTokenStream Stream = TokenizeHeader(Source);
		return FHeaderParser(Stream, Stem).Parse();
	}
}

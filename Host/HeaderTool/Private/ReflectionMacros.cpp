/*
 * Recognises reflection macros by their exact, case-sensitive spelling and turns one standing in
 * the wrong place into an error. Two constant tables drive this: names that are rejected wherever
 * they appear, and names that are valid elsewhere, each with a message saying where.
 */
#include "ReflectionMacros.h"

#include "HeaderTool/HeaderToolError.h"

#include <array>
#include <string_view>

namespace ZRHeaderTool
{
	namespace
	{
		struct FMisplacedMacro
		{
			std::string_view Name;
			std::string_view Message;
		};

		constexpr auto UnsupportedMacros = std::to_array<std::string_view>({
		    "GENERATED_UCLASS_BODY",
		    "GENERATED_USTRUCT_BODY",
		    "GENERATED_UINTERFACE_BODY",
		    "GENERATED_IINTERFACE_BODY",
		    "UINTERFACE",
		    "UDELEGATE",
		});

		constexpr auto MisplacedMacros = std::to_array<FMisplacedMacro>({
		    {"UPROPERTY", "UPROPERTY is only allowed inside a UCLASS or USTRUCT body"},
		    {"UFUNCTION", "UFUNCTION is only allowed inside a UCLASS body"},
		    {"GENERATED_BODY", "GENERATED_BODY is only allowed inside a UCLASS or USTRUCT body"},
		    {"UMETA", "UMETA is only allowed after an enumerator of a UENUM"},
		    {"UCLASS", "UCLASS must be declared at global scope"},
		    {"USTRUCT", "USTRUCT must be declared at global scope"},
		    {"UENUM", "UENUM must be declared at global scope"},
		});
	}

	bool IsTypeMacro(const FToken& Token)
	{
		return Token.Is("UCLASS") || Token.Is("USTRUCT") || Token.Is("UENUM");
	}

	// Returns quietly for any token that matches neither table. Calling it before the valid macros
	// of a position are handled would reject those too, since it knows nothing about the
	// surrounding scope.
	void ThrowIfReflectionMacro(const FToken& Token)
	{
		// A string literal or other token that merely spells a macro name is no macro use.
		if (!Token.IsIdentifier())
		{
			return;
		}
		for (const std::string_view Name : UnsupportedMacros)
		{
			if (Token.Text == Name)
			{
				ThrowHeaderError(Token.Line, Token.Text + " is not supported");
			}
		}
		for (const FMisplacedMacro& Macro : MisplacedMacros)
		{
			if (Token.Text == Macro.Name)
			{
				ThrowHeaderError(Token.Line, std::string(Macro.Message));
			}
		}
	}
}

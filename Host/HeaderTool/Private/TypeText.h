#pragma once

#include "Token.h"

#include <span>
#include <string>
#include <vector>

namespace ZRHeaderTool
{
	/** Spells tokens back as code with normalised spacing ("const UFoo* Bar", "TMap<FName, int32>"). */
	std::string RenderTokens(std::span<const FToken> Tokens);

	/** Like RenderTokens, but drops class/struct elaboration, as the type text of a property does. */
	std::string RenderPropertyType(std::span<const FToken> Tokens);

	/**
	 * The U/A-prefixed classes named inside TObjectPtr<>, TSubclassOf<>, TWeakObjectPtr<> or as a
	 * raw pointer, sorted and without duplicates.
	 */
	std::vector<std::string> CollectReferencedClasses(std::span<const FToken> Tokens);
}

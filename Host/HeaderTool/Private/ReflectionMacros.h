#pragma once

#include "Token.h"

namespace ZRHeaderTool
{
	/** UCLASS, USTRUCT or UENUM: the macros that start a reflected type at global scope. */
	bool IsTypeMacro(const FToken& Token);

	/**
	 * Fails if the token is a reflection macro, for use where none may stand: the caller has
	 * already handled every macro that is valid at its position. Unsupported macros fail anywhere.
	 */
	void ThrowIfReflectionMacro(const FToken& Token);
}

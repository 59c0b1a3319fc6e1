#pragma once

#include "HeaderTool/ReflectionModel.h"
#include "Specifiers.h"
#include "TokenCursor.h"

namespace ZRHeaderTool
{
	/** Parses "enum class EName : Type { ... };" after UENUM(...), whose token is Macro. */
	FEnumInfo ParseEnum(FTokenCursor& Cursor, const FToken& Macro, const FSpecifierList& Specifiers);
}

#pragma once

#include "HeaderTool/ReflectionModel.h"
#include "TokenCursor.h"

namespace ZRHeaderTool
{
	/** Parses "(specifiers) Type Name [= init | { init }];" after the UPROPERTY token Macro. */
	FPropertyInfo ParseProperty(FTokenCursor& Cursor, const FToken& Macro, EAccess Access);

	/** Parses "(specifiers) [virtual] RetType Name(Params) [const] [override];" after UFUNCTION. */
	FFunctionInfo ParseFunction(FTokenCursor& Cursor, const FToken& Macro);
}

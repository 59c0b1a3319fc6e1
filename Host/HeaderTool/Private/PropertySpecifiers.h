#pragma once

#include "HeaderTool/MetaData.h"
#include "HeaderTool/ReflectionModel.h"
#include "Specifiers.h"

#include <string>
#include <vector>

namespace ZRHeaderTool
{
	struct FPropertyTraits
	{
		std::vector<std::string> Flags;
		FMetaData MetaData;
	};

	/** CPF_ flags (access flags last) and metadata of a UPROPERTY declared with the given access. */
	FPropertyTraits ResolvePropertySpecifiers(const FSpecifierList& List, EAccess Access);
}

#pragma once

#include "HeaderTool/MetaData.h"
#include "Specifiers.h"

#include <string>
#include <vector>

namespace ZRHeaderTool
{
	struct FClassTraits
	{
		std::vector<std::string> Flags;
		FMetaData MetaData;
	};

	/** CLASS_ flags and metadata of a UCLASS; bRequiredAPI when the class has an *_API macro. */
	FClassTraits ResolveClassSpecifiers(const FSpecifierList& List, bool bRequiredAPI);

	/** Metadata of a USTRUCT. */
	FMetaData ResolveStructSpecifiers(const FSpecifierList& List);

	/** Metadata of a UENUM. */
	FMetaData ResolveEnumSpecifiers(const FSpecifierList& List);

	/** Copies meta=(...) or UMETA(...) entries into metadata, in the order given. */
	void ApplyMetaSpecifiers(const std::vector<FMetaSpecifier>& Meta, FMetaData& MetaData);

	/** Fails unless the specifier's value matches whether it needs one. */
	void CheckSpecifierValue(const FSpecifier& Specifier, std::string_view CanonicalName, bool bNeedsValue);
}

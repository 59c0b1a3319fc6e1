#pragma once

#include <string>
#include <string_view>

namespace ZRHeaderTool
{
	/** Where the generated code goes and which module it belongs to. */
	struct FGenerationContext
	{
		std::string ModuleName;

		/** The header's file name without ".h". */
		std::string HeaderStem;

		/** How the generated .cpp includes the header, e.g. "Sub/X.h" for Public/Sub/X.h. */
		std::string HeaderIncludePath;
	};

	FGenerationContext MakeGenerationContext(std::string_view ModuleName, std::string_view HeaderPath);

	/** "ZRINTEGRATIONS_API" for module ZRIntegrations. */
	std::string GetApiMacro(const FGenerationContext& Context);

	/** "/Script/ZRIntegrations". */
	std::string GetPackageName(const FGenerationContext& Context);

	/** "FID_ZRIntegrations_X_h", the prefix of every GENERATED_BODY macro of the header. */
	std::string GetFileId(const FGenerationContext& Context);

	/** The name a class registers under: without its U or A prefix. */
	std::string GetRegisteredClassName(std::string_view ClassName);

	/** The name a struct registers under: without its F prefix. */
	std::string GetRegisteredStructName(std::string_view StructName);
}

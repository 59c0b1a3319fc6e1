/*
 * Derives the names that generated code uses for a module and header from two strings, the
 * module's name and the header's path. MakeGenerationContext fills the context once, and the
 * getters below build their names from it. The path is handled as text only, without touching the
 * disk.
 */
#include "HeaderTool/GenerationContext.h"

#include "TextUtils.h"

#include <filesystem>

namespace ZRHeaderTool
{
	namespace
	{
		/** The path below the last Public/ or Private/ folder, which is how module code includes it. */
		std::string FindIncludePath(const std::filesystem::path& HeaderPath)
		{
			std::filesystem::path Relative;
			bool bInModuleFolder = false;
			for (const std::filesystem::path& Part : HeaderPath.lexically_normal())
			{
				if (Part == "Public" || Part == "Private")
				{
					// Starting over at each such folder leaves what follows the last one:
					// "M/Public/Sub/Private/X/Y.h" gives "X/Y.h".
					Relative.clear();
					bInModuleFolder = true;
				}
				else
				{
					Relative /= Part;
				}
			}
			// Without a module folder Relative would hold the whole path, so the bare file name is
			// used.
			return bInModuleFolder ? Relative.generic_string() : HeaderPath.filename().generic_string();
		}
	}

	FGenerationContext MakeGenerationContext(std::string_view ModuleName, std::string_view HeaderPath)
	{
		const std::filesystem::path Path(HeaderPath);
		FGenerationContext Context;
		Context.ModuleName = std::string(ModuleName);
		Context.HeaderStem = Path.stem().string();
		Context.HeaderIncludePath = FindIncludePath(Path);
		return Context;
	}

	std::string GetApiMacro(const FGenerationContext& Context)
	{
		return ToUpperAscii(Context.ModuleName) + "_API";
	}

	std::string GetPackageName(const FGenerationContext& Context)
	{
		return "/Script/" + Context.ModuleName;
	}

	std::string GetFileId(const FGenerationContext& Context)
	{
		return MakeIdentifier("FID_" + Context.ModuleName + "_" + Context.HeaderStem + "_h");
	}

	std::string GetRegisteredClassName(std::string_view ClassName)
	{
		// Drops the one-letter prefix, so USmartObjectSubsystem becomes SmartObjectSubsystem. The
		// name must not be empty, or substr throws.
		return std::string(ClassName.substr(1));
	}

	std::string GetRegisteredStructName(std::string_view StructName)
	{
		return std::string(StructName.substr(1));
	}
}

#pragma once

#include "HeaderTool/GenerationContext.h"

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace ZRHeaderTool
{
	struct FToolOptions
	{
		std::string ModuleName;
		std::filesystem::path HeaderPath;
		std::filesystem::path OutputDir;
	};

	struct FGeneratedCode
	{
		std::string HeaderText;
		std::string SourceText;
	};

	/** Reads "--module M --header H --output D"; throws std::invalid_argument on bad usage. */
	FToolOptions ParseCommandLine(std::span<const std::string_view> Arguments);

	/** Parses a header's text and generates both files. Throws FHeaderToolError. */
	FGeneratedCode GenerateCode(std::string_view Source, const FGenerationContext& Context);

	/**
	 * Runs the tool on one header: writes "<Stem>.generated.h" and "<Stem>.gen.cpp" into the
	 * output folder, or reports "path:line: error: message" and writes nothing. Returns the exit code.
	 */
	int RunHeaderTool(const FToolOptions& Options, std::ostream& ErrorStream);
}

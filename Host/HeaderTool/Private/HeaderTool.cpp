/*
 * Turns one header into two generated texts and writes them to the output directory. RunHeaderTool
 * reads the whole header, builds a context from the module name and path, and lets GenerateCode
 * parse and render both texts in memory before it writes, so a header that fails to parse leaves
 * the output files untouched. Its read, parse and write failures become a message on the error
 * stream and a result of 1. ParseCommandLine throws std::invalid_argument instead, which its
 * caller has to catch.
 */
#include "HeaderTool/HeaderTool.h"

#include "HeaderCodeGenerator.h"
#include "HeaderTool/HeaderParser.h"
#include "HeaderTool/HeaderToolError.h"
#include "OutputFiles.h"
#include "SourceCodeGenerator.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace ZRHeaderTool
{
	namespace
	{
		// Binary mode hands the bytes over unchanged, CRLF included, as the lexer handles line
		// endings itself. An empty file gives an empty string; nullopt means that the file did not
		// open.
		std::optional<std::string> ReadFile(const std::filesystem::path& Path)
		{
			std::ifstream Stream(Path, std::ios::binary);
			if (!Stream)
			{
				return std::nullopt;
			}
			return std::string((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
		}

		void ReportError(std::ostream& ErrorStream, const std::filesystem::path& Path, int Line, std::string_view Message)
		{
			ErrorStream << Path.string() << ':' << Line << ": error: " << Message << '\n';
		}
	}

	FToolOptions ParseCommandLine(std::span<const std::string_view> Arguments)
	{
		FToolOptions Options;
		// Arguments are taken strictly in pairs, so a value may look like an option: "--module
		// --header X" sets the module to "--header" and then fails with "X needs a value". A
		// repeated option keeps its last value.
		for (size_t Index = 0; Index < Arguments.size(); Index += 2)
		{
			const std::string_view Name = Arguments[Index];
			if (Index + 1 >= Arguments.size())
			{
				throw std::invalid_argument(std::string(Name) + " needs a value");
			}
			const std::string_view Value = Arguments[Index + 1];
			if (Name == "--module")
			{
				Options.ModuleName = std::string(Value);
			}
			else if (Name == "--header")
			{
				Options.HeaderPath = Value;
			}
			else if (Name == "--output")
			{
				Options.OutputDir = Value;
			}
			else
			{
				throw std::invalid_argument("unknown option " + std::string(Name));
			}
		}
		// An option given an empty value counts as missing.
		if (Options.ModuleName.empty() || Options.HeaderPath.empty() || Options.OutputDir.empty())
		{
			throw std::invalid_argument("usage: ZRHeaderTool --module <ModuleName> --header <path/to/X.h> --output <dir>");
		}
		return Options;
	}

	FGeneratedCode GenerateCode(std::string_view Source, const FGenerationContext& Context)
	{
		const FHeaderInfo Header = ParseHeader(Source, Context.HeaderStem);
		return {GenerateHeaderCode(Header, Context), GenerateSourceCode(Header, Context)};
	}

	int RunHeaderTool(const FToolOptions& Options, std::ostream& ErrorStream)
	{
		const std::optional<std::string> Source = ReadFile(Options.HeaderPath);
		if (!Source)
		{
			ReportError(ErrorStream, Options.HeaderPath, 1, "cannot read the header");
			return 1;
		}
		const FGenerationContext Context = MakeGenerationContext(Options.ModuleName, Options.HeaderPath.string());
		FGeneratedCode Code;
		try
		{
			Code = GenerateCode(*Source, Context);
		}
		catch (const FHeaderToolError& Error)
		{
			ReportError(ErrorStream, Options.HeaderPath, Error.GetLine(), Error.what());
			return 1;
		}
		try
		{
			WriteFileIfChanged(Options.OutputDir / (Context.HeaderStem + ".generated.h"), Code.HeaderText);
			WriteFileIfChanged(Options.OutputDir / (Context.HeaderStem + ".gen.cpp"), Code.SourceText);
		}
		catch (const std::exception& Error)
		{
			// The path here is the output directory and there is no line number, because the
			// failure does not belong to a place in the header.
			ErrorStream << Options.OutputDir.string() << ": error: " << Error.what() << '\n';
			return 1;
		}
		return 0;
	}
}

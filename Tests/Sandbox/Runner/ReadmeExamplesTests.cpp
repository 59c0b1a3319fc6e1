// Every block of JSON in the repository's READMEs is a scenario that plays without a warning, as
// written: a designer copies them. A block of JSON must say so (```json), so that none escapes the
// check unlabelled.

#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace
{
	// Case names and messages give paths relative to this folder, so they do not depend on where
	// the tree is checked out.
	const std::filesystem::path SourceDir = ZR_SOURCE_DIR;

	/** A fenced block of a README: where it stands, its language and its text. */
	struct FReadmeBlock : TZRNamedCase<FReadmeBlock>
	{
		std::string File;
		int Line = 0;
		std::string Language;
		std::string Text;
	};

	/** The READMEs and other Markdown of the source tree, build trees and hidden folders left out. */
	std::vector<std::filesystem::path> MarkdownFiles()
	{
		std::vector<std::filesystem::path> Files;
		// A range-based for would hide the iterator, which is needed below to keep it out of a
		// folder.
		for (auto It = std::filesystem::recursive_directory_iterator(SourceDir); It != std::filesystem::recursive_directory_iterator(); ++It)
		{
			const std::string Name = It->path().filename().string();
			if (It->is_directory() && (Name == "build" || Name.rfind('.', 0) == 0))
			{
				// This has to happen before the loop's increment, which is the step that would
				// enter the folder.
				It.disable_recursion_pending();
			}
			else if (It->is_regular_file() && It->path().extension() == ".md")
			{
				Files.push_back(It->path());
			}
		}
		// The iterator's order is unspecified; sorting keeps the order of the cases the same on
		// every machine.
		std::sort(Files.begin(), Files.end());
		return Files;
	}

	std::string CaseName(const std::string& File, int Line)
	{
		std::string Name = File + "_line" + std::to_string(Line);
		std::replace_if(
		    Name.begin(), Name.end(), [](char Character)
		    { return !std::isalnum(static_cast<unsigned char>(Character)); },
		    '_');
		return Name;
	}

	std::vector<FReadmeBlock> ReadmeBlocks()
	{
		std::vector<FReadmeBlock> Blocks;
		// Both fences must start a line, and the language is letters only, or empty. [\s\S] is
		// used because a dot does not match a line break, and the lazy *? ends the block at the
		// first closing fence instead of the last one in the file.
		const std::regex Fence(R"(^```([A-Za-z]*)\n([\s\S]*?)^```)", std::regex::multiline);
		for (const std::filesystem::path& Path : MarkdownFiles())
		{
			const std::string Text = ReadTextFile(Path.string());
			const std::string File = std::filesystem::relative(Path, SourceDir).generic_string();
			for (std::sregex_iterator It(Text.begin(), Text.end(), Fence), End; It != End; ++It)
			{
				const int Line = 1 + static_cast<int>(std::count(Text.begin(), Text.begin() + It->position(), '\n'));
				Blocks.push_back({{CaseName(File, Line)}, File, Line, (*It)[1].str(), (*It)[2].str()});
			}
		}
		return Blocks;
	}

	std::vector<FReadmeBlock> JsonBlocks()
	{
		std::vector<FReadmeBlock> Blocks = ReadmeBlocks();
		Blocks.erase(std::remove_if(Blocks.begin(), Blocks.end(), [](const FReadmeBlock& Block)
		                            { return Block.Language != "json"; }),
		             Blocks.end());
		return Blocks;
	}

	// Looks only at the first character that is not white space, so an empty or blank block is not
	// taken for JSON.
	bool LooksLikeJson(const std::string& Text)
	{
		const size_t First = Text.find_first_not_of(" \t\n");
		return First != std::string::npos && (Text[First] == '{' || Text[First] == '[');
	}

	class ZRSandbox_ReadmeJson : public testing::TestWithParam<FReadmeBlock>
	{
	};
}

TEST_P(ZRSandbox_ReadmeJson, PlaysWithoutAWarning)
{
	const FReadmeBlock& Block = GetParam();
	const FSandboxResult Result = PlayScenario("readme.json", Block.Text, {"--quiet"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Block.File << ":" << Block.Line << ": " << Result.Err;
	// Checked besides the exit status, because a run with warnings also ends in Success.
	EXPECT_EQ(Result.Err, "") << Block.File << ":" << Block.Line;
}

// gtest calls JsonBlocks while it registers the tests, so the READMEs are searched before any test
// runs.
INSTANTIATE_TEST_SUITE_P(Blocks, ZRSandbox_ReadmeJson, testing::ValuesIn(JsonBlocks()), FZRCaseName());

// Without this, a pattern or a folder walk that finds nothing would leave no case to run, and so
// none to fail.
TEST(ZRSandbox_ReadmeBlocks, BothReadmesHoldScenarios)
{
	const std::vector<FReadmeBlock> Blocks = JsonBlocks();
	for (const char* File : {"README.md", "Sandbox/README.md"})
	{
		EXPECT_TRUE(std::any_of(Blocks.begin(), Blocks.end(), [File](const FReadmeBlock& Block)
		                        { return Block.File == File; }))
		    << File;
	}
}

TEST(ZRSandbox_ReadmeBlocks, JsonIsLabelledAsJson)
{
	for (const FReadmeBlock& Block : ReadmeBlocks())
	{
		if (Block.Language != "json")
		{
			EXPECT_FALSE(LooksLikeJson(Block.Text)) << Block.File << ":" << Block.Line << " holds JSON: label it ```json";
		}
	}
}

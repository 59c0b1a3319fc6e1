// Every scenario under Sandbox/Scenarios/ plays to the trace kept beside these tests in Golden/.
// A change to a trace on purpose: rerun with ZR_SANDBOX_UPDATE_GOLDEN=1 to rewrite the golden files,
// then read the difference before committing it.

#include "SandboxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
	const std::filesystem::path ScenarioDir = ZR_SANDBOX_SCENARIO_DIR;
	const std::filesystem::path GoldenDir = ZR_SANDBOX_GOLDEN_DIR;

	std::vector<std::string> FileStems(const std::filesystem::path& Dir, const char* Extension)
	{
		std::vector<std::string> Stems;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Dir))
		{
			if (Entry.path().extension() == Extension)
			{
				Stems.push_back(Entry.path().stem().string());
			}
		}
		std::sort(Stems.begin(), Stems.end());
		return Stems;
	}

	class ZRSandbox_GoldenTrace : public testing::TestWithParam<std::string>
	{
	};
}

TEST_P(ZRSandbox_GoldenTrace, ScenarioPlaysToItsGoldenTrace)
{
	const std::string Name = GetParam();
	const FSandboxResult Result = RunSandbox({(ScenarioDir / (Name + ".json")).string()});
	ASSERT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(Result.Err, "");

	const std::filesystem::path GoldenPath = GoldenDir / (Name + ".trace");
	if (IsUpdatingGoldenFiles())
	{
		std::ofstream(GoldenPath, std::ios::binary | std::ios::trunc) << Result.Out;
		std::cout << "rewrote " << GoldenPath.string() << "\n";
		return;
	}
	ASSERT_TRUE(std::filesystem::exists(GoldenPath)) << "no golden trace for " << Name << ".json; create it with ZR_SANDBOX_UPDATE_GOLDEN=1";
	const std::string Golden = ReadTextFile(GoldenPath.string());
	EXPECT_EQ(FirstDifference(Golden, Result.Out), "") << "the trace of " << Name << ".json changed; if on purpose, rewrite " << GoldenPath.string() << " with ZR_SANDBOX_UPDATE_GOLDEN=1";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ZRSandbox_GoldenTrace, testing::ValuesIn(FileStems(ScenarioDir, ".json")), [](const testing::TestParamInfo<std::string>& Info)
                         {
	std::string Name = Info.param;
	std::replace_if(Name.begin(), Name.end(), [](char C)
	                { return !std::isalnum(static_cast<unsigned char>(C)); },
	                '_');
	return Name; });

TEST(ZRSandbox_GoldenTraceFiles, EachGoldenTraceHasItsScenario)
{
	for (const std::string& Name : FileStems(GoldenDir, ".trace"))
	{
		EXPECT_TRUE(std::filesystem::exists(ScenarioDir / (Name + ".json"))) << "Golden/" << Name << ".trace belongs to no scenario; delete it";
	}
}

// The files a run writes never destroy a file it needs: an output naming the scenario or another
// output, through any spelling or a link, is refused before anything is read or written, and a file
// is renamed into place only when whole, so that a write that fails leaves the earlier file as it was.

#include "SandboxCommandLine.h"
#include "SandboxTestSupport.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
	/** Arguments after the scenario's path; "{dir}" is the case's folder, which holds scenario.json and link.json, a link to it. */
	struct FSharedFileCase : TZRNamedCase<FSharedFileCase>
	{
		std::vector<std::string> Args;
		// Holds "{dir}" as well, because the folder is known only once the case runs.
		const char* ExpectedMessage;
	};

	// The output named in the message is the later one on the command line, compared with the
	// scenario or with the earlier output. In the last two rows the file "out" does not exist yet,
	// and in the last one neither does the folder "missing", so the match has to come from the
	// paths and cannot rest on looking up an existing file.
	const FSharedFileCase SharedFileCases[] = {
	    {{"ReportOverTheScenario"}, {"--report", "{dir}/scenario.json"}, "--report '{dir}/scenario.json' is the same file as the scenario '{dir}/scenario.json'"},
	    {{"ScenarioSpelledAnotherWay"}, {"--svg", "{dir}/./scenario.json"}, "--svg '{dir}/./scenario.json' is the same file as the scenario '{dir}/scenario.json'"},
	    {{"ALinkToTheScenario"}, {"--trace-json", "{dir}/link.json"}, "--trace-json '{dir}/link.json' is the same file as the scenario '{dir}/scenario.json'"},
	    {{"TwoOutputsOneNewFile"}, {"--svg", "{dir}/out", "--report", "{dir}/./out"}, "--report '{dir}/./out' is the same file as --svg '{dir}/out'"},
	    {{"TwoOutputsThroughAFolderNotYetThere"}, {"--report", "{dir}/out", "--trace-json", "{dir}/missing/../out"}, "--trace-json '{dir}/missing/../out' is the same file as --report '{dir}/out'"},
	};

	class ZRSandbox_SharedFiles : public testing::TestWithParam<FSharedFileCase>
	{
	};

	std::string WithFolder(std::string Text, const std::string& Dir)
	{
		// The search goes on behind the inserted folder, so the inserted text is never searched
		// again. A message that names two paths gets both filled in.
		for (size_t At = Text.find("{dir}"); At != std::string::npos; At = Text.find("{dir}", At + Dir.size()))
		{
			// 5 is the length of "{dir}".
			Text.replace(At, 5, Dir);
		}
		return Text;
	}

	// Lists the folder itself without descending, links included. The names are sorted because a
	// directory iterator promises no order and the tests compare whole lists.
	std::vector<std::string> FilesIn(const std::string& Dir)
	{
		std::vector<std::string> Names;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Dir))
		{
			Names.push_back(Entry.path().filename().string());
		}
		std::sort(Names.begin(), Names.end());
		return Names;
	}

	/** While it lives, a write past Bytes fails with EFBIG instead of growing the file (root ignores permissions, not this). */
	class FFileSizeLimit
	{
	public:
		explicit FFileSizeLimit(rlim_t Bytes)
		{
			getrlimit(RLIMIT_FSIZE, &Previous);
			// By default SIGXFSZ ends the process. Only when it is ignored does the write return
			// EFBIG, so this comes before the limit is lowered.
			PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
			// Starting from the previous values keeps the hard limit as it was. An unprivileged
			// process that lowered it could not raise it again, and the destructor could not
			// restore it.
			rlimit Limit = Previous;
			Limit.rlim_cur = Bytes;
			setrlimit(RLIMIT_FSIZE, &Limit);
		}
		// The limit goes back up before the signal gets its old handler, the reverse of the
		// constructor, so at no moment does the low limit meet the default action.
		~FFileSizeLimit()
		{
			setrlimit(RLIMIT_FSIZE, &Previous);
			std::signal(SIGXFSZ, PreviousHandler);
		}
		// A copy would restore the limit a second time, perhaps while the first object still needs
		// it.
		FFileSizeLimit(const FFileSizeLimit&) = delete;
		FFileSizeLimit& operator=(const FFileSizeLimit&) = delete;

	private:
		rlimit Previous = {};
		void (*PreviousHandler)(int) = nullptr;
	};
}

TEST_P(ZRSandbox_SharedFiles, AreRefusedBeforeAnythingIsWritten)
{
	const std::string Scenario = ReadTextFile(GetDefaultScenarioPath());
	const std::string ScenarioPath = WriteTempFile("scenario.json", Scenario);
	const std::string Dir = std::filesystem::path(ScenarioPath).parent_path().string();
	// Every case gets the link, whether it uses it or not, which is why the folder's expected
	// content below always includes link.json.
	std::filesystem::create_symlink(ScenarioPath, Dir + "/link.json");
	std::vector<std::string> Args{ScenarioPath};
	for (const std::string& Arg : GetParam().Args)
	{
		Args.push_back(WithFolder(Arg, Dir));
	}

	const FSandboxResult Result = RunSandbox(Args);

	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_EQ(Result.Err, "ZRSandbox: " + WithFolder(GetParam().ExpectedMessage, Dir) + "; an output never overwrites the scenario or another output\n");
	EXPECT_EQ(Result.Out, "") << "refused before the first frame";
	// The scenario is read back and compared as a whole, since a file truncated and then refused
	// would still be there by name.
	EXPECT_EQ(ReadTextFile(ScenarioPath), Scenario);
	EXPECT_EQ(FilesIn(Dir), (std::vector<std::string>{"link.json", "scenario.json"})) << "nothing written, not even a temporary file";
}

INSTANTIATE_TEST_SUITE_P(Cases, ZRSandbox_SharedFiles, testing::ValuesIn(SharedFileCases), FZRCaseName());

// The counterpart of the refusals above: three files that share a folder and a stem, and differ
// only in extension, are not taken for one another.
TEST(ZRSandbox_OutputFiles, DifferentFilesBesideTheScenarioAreWritten)
{
	const std::string ScenarioPath = WriteTempFile("scenario.json", ReadTextFile(GetDefaultScenarioPath()));
	const std::string Dir = std::filesystem::path(ScenarioPath).parent_path().string();
	const FSandboxResult Result = RunSandbox({ScenarioPath, "--quiet", "--frames=2", "--svg", Dir + "/scenario.svg", "--report", Dir + "/scenario.html"});
	EXPECT_EQ(Result.Exit, ESandboxExit::Success) << Result.Err;
	EXPECT_EQ(FilesIn(Dir), (std::vector<std::string>{"scenario.html", "scenario.json", "scenario.svg"}));
}

TEST(ZRSandbox_OutputFiles, AFailedWriteLeavesTheEarlierFileWhole)
{
	const std::string Earlier = "an earlier picture\n";
	const std::string Picture = WriteTempFile("picture.svg", Earlier);
	const std::string Dir = std::filesystem::path(Picture).parent_path().string();
	{
		// Earlier is 19 bytes long, so the limit is 119: enough for the file that is already
		// there, too little for the new picture. The limit holds for the whole process, hence the
		// narrow scope around the run.
		const FFileSizeLimit Limit(static_cast<rlim_t>(Earlier.size() + 100));
		const FSandboxResult Failed = RunSandbox({"--quiet", "--frames=2", "--svg", Picture});
		// Failure and not BadInput: the path could be written to, and the fault showed only during
		// the write.
		EXPECT_EQ(Failed.Exit, ESandboxExit::Failure);
		EXPECT_NE(Failed.Err.find("ZRSandbox: cannot write the picture to '" + Picture + "' (--svg): File too large"), std::string::npos) << Failed.Err;
	}
	EXPECT_EQ(ReadTextFile(Picture), Earlier);
	EXPECT_EQ(FilesIn(Dir), std::vector<std::string>{"picture.svg"}) << "the temporary file is removed";

	// The same command without the limit succeeds, which shows that the limit alone caused the
	// failure above.
	const FSandboxResult Written = RunSandbox({"--quiet", "--frames=2", "--svg", Picture});
	EXPECT_EQ(Written.Exit, ESandboxExit::Success) << Written.Err;
	EXPECT_EQ(ReadTextFile(Picture).rfind("<svg ", 0), 0u) << "the earlier file is replaced as a whole";
	EXPECT_EQ(FilesIn(Dir), std::vector<std::string>{"picture.svg"});
}

TEST(ZRSandbox_OutputFiles, AFolderInTheOutputsPlaceIsRefusedBeforeTheRun)
{
	const std::string Dir = std::filesystem::path(WriteTempFile("kept.txt", "kept\n")).parent_path().string();
	const FSandboxResult Result = RunSandbox({"--report", Dir});
	// Unlike the write that broke off above, this fault can be seen in the path alone, so it
	// counts as bad input.
	EXPECT_EQ(Result.Exit, ESandboxExit::BadInput);
	EXPECT_NE(Result.Err.find("cannot write the report to '" + Dir + "' (--report): Is a directory"), std::string::npos) << Result.Err;
	EXPECT_EQ(FilesIn(Dir), std::vector<std::string>{"kept.txt"});
	EXPECT_EQ(ReadTextFile(Dir + "/kept.txt"), "kept\n");
}

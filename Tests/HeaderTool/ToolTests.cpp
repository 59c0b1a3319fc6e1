/*
 * Runs the tool through RunHeaderTool on real files and checks exit codes, error text and what
 * lands on disk; a second group tests ParseCommandLine alone. For file tests the fixture prepares
 * Options, the test writes a header, and Run fills Errors. The output folder is deliberately not
 * created in advance, since its presence or absence is part of what is tested.
 */
#include "HeaderTool/HeaderTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace ZRHeaderTool::Testing
{
	namespace
	{
		using ::testing::HasSubstr;

		// The include has to match the stem of Options.HeaderPath, ZRTool.
		constexpr std::string_view ValidHeader =
		    "#pragma once\n"
		    "#include \"ZRTool.generated.h\"\n"
		    "UCLASS()\n"
		    "class UZRTool : public UObject\n"
		    "{\n"
		    "\tGENERATED_BODY()\n"
		    "};\n";

		/** Gives each test its own header folder and output folder under the system temp dir. */
		class ZRHeaderTool_Tool : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				const std::string TestName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
				// Process id plus test name keeps tests apart when several test processes run at
				// once.
				Root = std::filesystem::temp_directory_path() / ("ZRHeaderToolTest_" + std::to_string(getpid()) + "_" + TestName);
				// Clears leftovers of an aborted run that had the same process id.
				std::filesystem::remove_all(Root);
				std::filesystem::create_directories(Root / "Public");
				Options.ModuleName = "ZRIntegrations";
				Options.HeaderPath = Root / "Public" / "ZRTool.h";
				Options.OutputDir = Root / "Generated" / "ZRIntegrations";
			}

			void TearDown() override
			{
				// GoogleTest calls TearDown after a failed ASSERT as well, so the folder goes away
				// in that case too.
				std::filesystem::remove_all(Root);
			}

			void WriteHeader(std::string_view Text) const
			{
				// The temporary stream closes at the end of this statement, so the text is on disk
				// before Run reads it. Opening truncates, which lets a test replace its header.
				std::ofstream(Options.HeaderPath, std::ios::binary) << Text;
			}

			std::filesystem::path GeneratedHeader() const
			{
				return Options.OutputDir / "ZRTool.generated.h";
			}

			std::filesystem::path GeneratedSource() const
			{
				return Options.OutputDir / "ZRTool.gen.cpp";
			}

			int Run()
			{
				// Drops messages of an earlier run, so Errors describes the latest one.
				Errors.str("");
				return RunHeaderTool(Options, Errors);
			}

			std::filesystem::path Root;
			FToolOptions Options;
			std::ostringstream Errors;
		};

		TEST_F(ZRHeaderTool_Tool, WritesBothFilesIntoANewFolder)
		{
			WriteHeader(ValidHeader);

			EXPECT_EQ(Run(), 0);

			EXPECT_EQ(Errors.str(), "");
			EXPECT_TRUE(std::filesystem::exists(GeneratedHeader()));
			ASSERT_TRUE(std::filesystem::exists(GeneratedSource()));
			std::ifstream Source(GeneratedSource());
			const std::string Text((std::istreambuf_iterator<char>(Source)), std::istreambuf_iterator<char>());
			EXPECT_THAT(Text, HasSubstr("#include \"ZRTool.h\"\n"));
		}

		TEST_F(ZRHeaderTool_Tool, RewritesOnlyWhatChanged)
		{
			WriteHeader(ValidHeader);
			ASSERT_EQ(Run(), 0);
			// Setting both files back a day makes a rewrite visible even where file times are
			// coarse.
			const auto Old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
			std::filesystem::last_write_time(GeneratedHeader(), Old);
			std::filesystem::last_write_time(GeneratedSource(), Old);

			ASSERT_EQ(Run(), 0);
			EXPECT_EQ(std::filesystem::last_write_time(GeneratedHeader()), Old);
			EXPECT_EQ(std::filesystem::last_write_time(GeneratedSource()), Old);

			// A new property changes the .gen.cpp only.
			std::string Changed(ValidHeader);
			Changed.insert(Changed.find("};"), "\tUPROPERTY()\n\tint32 Added;\n");
			WriteHeader(Changed);
			ASSERT_EQ(Run(), 0);
			EXPECT_EQ(std::filesystem::last_write_time(GeneratedHeader()), Old);
			EXPECT_NE(std::filesystem::last_write_time(GeneratedSource()), Old);
		}

		TEST_F(ZRHeaderTool_Tool, ReportsPathAndLineAndWritesNothing)
		{
			WriteHeader("#include \"ZRTool.generated.h\"\nUCLASS(Bogus)\nclass UZRTool : public UObject\n{\n\tGENERATED_BODY()\n};\n");

			EXPECT_EQ(Run(), 1);

			EXPECT_EQ(Errors.str(), Options.HeaderPath.string() + ":2: error: unknown class specifier 'Bogus'\n");
			EXPECT_FALSE(std::filesystem::exists(Options.OutputDir));
		}

		TEST_F(ZRHeaderTool_Tool, ReportsAMissingHeader)
		{
			EXPECT_EQ(Run(), 1);

			EXPECT_THAT(Errors.str(), HasSubstr(Options.HeaderPath.string() + ":1: error: "));
			EXPECT_FALSE(std::filesystem::exists(Options.OutputDir));
		}

		TEST(ZRHeaderTool_CommandLine, ReadsAllThreeOptions)
		{
			// The options come in a different order from the fields, showing that names and not
			// positions decide.
			const std::vector<std::string_view> Arguments = {"--output", "out", "--module", "ZRIntegrations", "--header", "Public/X.h"};

			const FToolOptions Options = ParseCommandLine(Arguments);

			EXPECT_EQ(Options.ModuleName, "ZRIntegrations");
			EXPECT_EQ(Options.HeaderPath, "Public/X.h");
			EXPECT_EQ(Options.OutputDir, "out");
		}

		TEST(ZRHeaderTool_CommandLine, RejectsIncompleteOrUnknownOptions)
		{
			// In order: --output absent, --output without its value, and an unknown option beside
			// a complete set.
			const std::vector<std::vector<std::string_view>> Cases = {
			    {"--module", "M", "--header", "X.h"},
			    {"--module", "M", "--header", "X.h", "--output"},
			    {"--module", "M", "--header", "X.h", "--output", "out", "--verbose", "1"},
			};
			for (const std::vector<std::string_view>& Arguments : Cases)
			{
				// Adds the arguments to a failure message, as the cases share one EXPECT_THROW.
				SCOPED_TRACE(::testing::PrintToString(Arguments));
				EXPECT_THROW(ParseCommandLine(Arguments), std::invalid_argument);
			}
		}
	}
}

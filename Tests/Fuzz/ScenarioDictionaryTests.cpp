// The scenario target's dictionary, as the build wrote it for scripts/fuzz, holds the scenario
// format's words exactly as --help and --describe show them: every member name of the key
// reference's lines (and each statement's members, which its example may leave out) as a key, and
// every string of those lines and every name --describe lists in "sandbox" as a name. An entry
// beyond them is one written by hand or left over; one short of them, a key the fuzzer never hears of.

#include "SandboxApp.h"
#include "SandboxDescribe.h"
#include "SandboxFeatureList.h"
#include "SandboxKeys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	struct FWords
	{
		std::set<std::string> Keys;
		std::set<std::string> Names;
	};

	/** The bytes of one libFuzzer dictionary line ("..." with \\, \" and \xNN escapes); none when it is not one. */
	std::optional<std::string> DecodeEntry(const std::string& Line)
	{
		if (Line.size() < 2 || Line.front() != '"' || Line.back() != '"')
		{
			return std::nullopt;
		}
		std::string Bytes;
		for (size_t Index = 1; Index + 1 < Line.size(); ++Index)
		{
			if (Line[Index] == '"')
			{
				return std::nullopt;
			}
			if (Line[Index] != '\\')
			{
				Bytes += Line[Index];
				continue;
			}
			if (++Index + 1 >= Line.size())
			{
				return std::nullopt;
			}
			if (Line[Index] == 'x')
			{
				if (Index + 3 >= Line.size() || !std::isxdigit(static_cast<unsigned char>(Line[Index + 1])) || !std::isxdigit(static_cast<unsigned char>(Line[Index + 2])))
				{
					return std::nullopt;
				}
				Bytes += static_cast<char>(std::stoi(Line.substr(Index + 1, 2), nullptr, 16));
				Index += 2;
			}
			else
			{
				Bytes += Line[Index];
			}
		}
		return Bytes;
	}

	/** The dictionary's entries, each a JSON string followed by a colon (a key) or alone (a name). */
	FWords ReadDictionary(const std::string& Path)
	{
		std::ifstream File(Path);
		EXPECT_TRUE(File.is_open()) << "no dictionary at " << Path << ": the build writes it (ZRScenarioDictionaryFile)";
		FWords Words;
		std::set<std::string> Seen;
		std::string Line;
		for (int LineNumber = 1; std::getline(File, Line); ++LineNumber)
		{
			if (Line.empty() || Line.front() == '#')
			{
				continue;
			}
			const std::optional<std::string> Bytes = DecodeEntry(Line);
			if (!Bytes)
			{
				ADD_FAILURE() << Path << ":" << LineNumber << " is no dictionary entry libFuzzer reads: " << Line;
				continue;
			}
			EXPECT_TRUE(Seen.insert(*Bytes).second) << Path << ":" << LineNumber << " repeats " << Line;
			const bool bKey = !Bytes->empty() && Bytes->back() == ':';
			const nlohmann::json Text = nlohmann::json::parse(bKey ? Bytes->substr(0, Bytes->size() - 1) : *Bytes, nullptr, false);
			if (!Text.is_string())
			{
				ADD_FAILURE() << Path << ":" << LineNumber << " is neither a JSON string nor one with a colon: " << Line;
				continue;
			}
			(bKey ? Words.Keys : Words.Names).insert(Text.get<std::string>());
		}
		return Words;
	}

	/** What --help shows: the quoted strings of the key reference's key and statement lines, its help sentences aside. */
	FWords ShownByHelp(const std::vector<std::unique_ptr<ISandboxFeature>>& Features)
	{
		std::ostringstream Reference;
		PrintSandboxKeyReference(Features, Reference);
		std::istringstream Lines(Reference.str());
		const std::regex Quoted(R"re("((?:[^"\\]|\\.)*)"(\s*:)?)re");
		FWords Words;
		std::string Line;
		while (std::getline(Lines, Line))
		{
			if (Line.rfind("  ", 0) != 0 || Line.rfind("   ", 0) == 0)
			{
				continue;
			}
			for (std::sregex_iterator It(Line.begin(), Line.end(), Quoted), End; It != End; ++It)
			{
				((*It)[2].matched ? Words.Keys : Words.Names).insert((*It)[1].str());
			}
		}
		ForEachSandboxKeyOwner(Features, [&Words](const char* /*Owner*/, std::span<const FSandboxKey> /*Keys*/, std::span<const FSandboxStatementForm> Statements)
		                       {
			for (const FSandboxStatementForm& Form : Statements)
			{
				std::istringstream Members(Form.Members);
				for (std::string Member; Members >> Member;)
				{
					Words.Keys.insert(Member);
				}
			} });
		return Words;
	}

	/** What --describe lists in "sandbox", an attribute set's attributes as scenarios name them ("Set.Attribute"). */
	std::set<std::string> ListedByDescribe(const std::vector<std::unique_ptr<ISandboxFeature>>& Features)
	{
		std::set<std::string> Names;
		const nlohmann::ordered_json Sandbox = DescribeSandbox(Features);
		for (const auto& [Kind, Listed] : Sandbox.items())
		{
			if (Listed.is_object())
			{
				for (const auto& [Set, Attributes] : Listed.items())
				{
					Names.insert(Set);
					for (const auto& Attribute : Attributes)
					{
						Names.insert(Set + "." + Attribute.get<std::string>());
					}
				}
				continue;
			}
			for (const auto& Name : Listed)
			{
				Names.insert(Name.get<std::string>());
			}
		}
		return Names;
	}

	std::string Listed(const std::set<std::string>& Words)
	{
		std::string Text;
		for (const std::string& Word : Words)
		{
			Text += (Text.empty() ? "" : ", ") + Word;
		}
		return Text.empty() ? "none" : Text;
	}

	/** What A holds that B does not. */
	std::set<std::string> Without(const std::set<std::string>& A, const std::set<std::string>& B)
	{
		std::set<std::string> Rest;
		for (const std::string& Word : A)
		{
			if (!B.contains(Word))
			{
				Rest.insert(Word);
			}
		}
		return Rest;
	}
}

TEST(ZRFuzz_ScenarioDictionary, HoldsExactlyTheKeysAndNamesTheSandboxShows)
{
	ASSERT_TRUE(LoadSandboxModules());
	const std::vector<std::unique_ptr<ISandboxFeature>> Features = MakeSandboxFeatures();
	const FWords Dictionary = ReadDictionary(ZR_SCENARIO_DICTIONARY);
	FWords Shown = ShownByHelp(Features);
	Shown.Names.merge(ListedByDescribe(Features));

	// A few that the fuzzer most needs, so that an empty reference cannot pass for an equal one.
	for (const char* Key : {"actors", "brain", "smartObject", "abilitySystem", "tags", "expect", "claimsHeld"})
	{
		EXPECT_TRUE(Dictionary.Keys.contains(Key)) << Key;
	}
	EXPECT_EQ(Listed(Without(Shown.Keys, Dictionary.Keys)), "none") << "keys --help shows that the dictionary lacks";
	EXPECT_EQ(Listed(Without(Dictionary.Keys, Shown.Keys)), "none") << "keys of the dictionary that --help does not show";
	EXPECT_EQ(Listed(Without(Shown.Names, Dictionary.Names)), "none") << "names --help or --describe shows that the dictionary lacks";
	EXPECT_EQ(Listed(Without(Dictionary.Names, Shown.Names)), "none") << "names of the dictionary that neither --help nor --describe shows";
}

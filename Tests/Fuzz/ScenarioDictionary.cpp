// Writes the scenario target's libFuzzer dictionary (the build runs it; scripts/fuzz passes the file
// with -dict): the scenario format's words as the features declare them, so that a key a feature
// adds reaches the fuzzer without anyone writing it down twice. Each key the key reference lists
// (each member of an "outer/inner" name), each statement's key and members, and each member name
// in their examples is a "\"key\":" entry; each string their examples write, and each name
// --describe lists in "sandbox" (classes, deactivations, key types, attribute sets and, as
// scenarios name them, their attributes "Set.Attribute"), is a "\"name\"" entry.

#include "SandboxApp.h"
#include "SandboxDescribe.h"
#include "SandboxFeatureList.h"
#include "SandboxKeys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace
{
	struct FWords
	{
		std::set<std::string> Keys;
		std::set<std::string> Names;
	};

	/** The quoted strings of an example as a scenario writes it: a string before a colon is a member name. */
	void AddExample(std::string_view Example, FWords& OutWords)
	{
		size_t Index = 0;
		while ((Index = Example.find('"', Index)) != std::string_view::npos)
		{
			std::string Text;
			for (++Index; Index < Example.size() && Example[Index] != '"'; ++Index)
			{
				if (Example[Index] == '\\' && Index + 1 < Example.size())
				{
					++Index;
				}
				Text += Example[Index];
			}
			++Index;
			const size_t Next = Example.find_first_not_of(" \t\n", Index);
			const bool bMember = Next != std::string_view::npos && Example[Next] == ':';
			(bMember ? OutWords.Keys : OutWords.Names).insert(Text);
		}
	}

	void AddDeclarations(std::span<const FSandboxKey> Keys, std::span<const FSandboxStatementForm> Statements, FWords& OutWords)
	{
		for (const FSandboxKey& Key : Keys)
		{
			for (std::string& Part : SplitSandboxKeyName(Key.Name))
			{
				OutWords.Keys.insert(std::move(Part));
			}
			AddExample(Key.Example, OutWords);
		}
		for (const FSandboxStatementForm& Form : Statements)
		{
			OutWords.Keys.insert(Form.Key);
			const std::string_view Members = Form.Members;
			for (size_t Begin = Members.find_first_not_of(' '); Begin != std::string_view::npos;)
			{
				const size_t End = std::min(Members.find(' ', Begin), Members.size());
				OutWords.Keys.emplace(Members.substr(Begin, End - Begin));
				Begin = Members.find_first_not_of(' ', End);
			}
			AddExample(Form.Example, OutWords);
		}
	}

	/** The names of --describe's "sandbox": lists of names, and objects of an owner's members (an attribute set's attributes). */
	void AddDescribedNames(const nlohmann::ordered_json& Sandbox, FWords& OutWords)
	{
		for (const auto& [Kind, Names] : Sandbox.items())
		{
			if (Names.is_array())
			{
				for (const nlohmann::ordered_json& Name : Names)
				{
					OutWords.Names.insert(Name.get<std::string>());
				}
				continue;
			}
			for (const auto& [Owner, Members] : Names.items())
			{
				OutWords.Names.insert(Owner);
				for (const nlohmann::ordered_json& Member : Members)
				{
					OutWords.Names.insert(Owner + "." + Member.get<std::string>());
				}
			}
		}
	}

	/** An entry as libFuzzer reads it: in double quotes, with a backslash before a quote or a backslash and other bytes as \xNN. */
	std::string Entry(const std::string& Bytes)
	{
		std::string Text = "\"";
		for (const char Byte : Bytes)
		{
			const auto Code = static_cast<unsigned char>(Byte);
			if (Byte == '"' || Byte == '\\')
			{
				Text += '\\';
				Text += Byte;
			}
			else if (Code < 0x20 || Code >= 0x7f)
			{
				char Escaped[5];
				std::snprintf(Escaped, sizeof(Escaped), "\\x%02X", Code);
				Text += Escaped;
			}
			else
			{
				Text += Byte;
			}
		}
		return Text + "\"";
	}
}

int main(int ArgC, char** ArgV)
{
	if (ArgC != 2)
	{
		std::cerr << "usage: ZRScenarioDictionary FILE\n";
		return 2;
	}
	if (!LoadSandboxModules())
	{
		std::cerr << "ZRScenarioDictionary: the ZRIntegrations module is not linked in\n";
		return 1;
	}
	const std::vector<std::unique_ptr<ISandboxFeature>> Features = MakeSandboxFeatures();
	FWords Words;
	ForEachSandboxKeyOwner(Features, [&Words](const char* /*Owner*/, std::span<const FSandboxKey> Keys, std::span<const FSandboxStatementForm> Statements)
	                       { AddDeclarations(Keys, Statements, Words); });
	AddDescribedNames(DescribeSandbox(Features), Words);

	std::ofstream Out(ArgV[1], std::ios::binary | std::ios::trunc);
	Out << "# The scenario format's keys and the names they accept, written by ZRScenarioDictionary from the\n"
	    << "# sandbox's key declarations at build time: a change belongs in the declarations, not here.\n";
	for (const std::string& Key : Words.Keys)
	{
		Out << Entry(nlohmann::json(Key).dump() + ":") << "\n";
	}
	for (const std::string& Name : Words.Names)
	{
		Out << Entry(nlohmann::json(Name).dump()) << "\n";
	}
	Out.close();
	if (!Out)
	{
		std::cerr << "ZRScenarioDictionary: cannot write " << ArgV[1] << "\n";
		return 1;
	}
	return 0;
}

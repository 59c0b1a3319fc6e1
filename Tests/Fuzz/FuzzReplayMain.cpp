// Runs a fuzz target's entry function over committed inputs without libFuzzer, so that every build
// replays the seeds and every past finding. Arguments are input files or folders of them.

#include "ZRFuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	/**
	 * The files named, and those in the folders named, each folder's in name order. A folder that
	 * is not there holds nothing yet (git keeps no empty folder).
	 */
	std::vector<std::filesystem::path> CollectInputs(int ArgC, char** ArgV)
	{
		std::vector<std::filesystem::path> Inputs;
		for (int Index = 1; Index < ArgC; ++Index)
		{
			const std::filesystem::path Path(ArgV[Index]);
			if (!std::filesystem::exists(Path))
			{
				continue;
			}
			if (!std::filesystem::is_directory(Path))
			{
				Inputs.push_back(Path);
				continue;
			}
			std::vector<std::filesystem::path> Folder;
			for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Path))
			{
				if (Entry.is_regular_file())
				{
					Folder.push_back(Entry.path());
				}
			}
			std::sort(Folder.begin(), Folder.end());
			Inputs.insert(Inputs.end(), Folder.begin(), Folder.end());
		}
		return Inputs;
	}

	bool ReadInput(const std::filesystem::path& Path, std::vector<uint8_t>& OutBytes)
	{
		std::ifstream File(Path, std::ios::binary);
		OutBytes.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
		return static_cast<bool>(File) || File.eof();
	}
}

int main(int ArgC, char** ArgV)
{
	const std::vector<std::filesystem::path> Inputs = CollectInputs(ArgC, ArgV);
	if (Inputs.empty())
	{
		std::fprintf(stderr, "no inputs to replay\n");
		return 1;
	}
	LLVMFuzzerInitialize(&ArgC, &ArgV);
	std::vector<uint8_t> Bytes;
	for (const std::filesystem::path& Input : Inputs)
	{
		if (!ReadInput(Input, Bytes))
		{
			std::fprintf(stderr, "cannot read %s\n", Input.c_str());
			return 1;
		}
		// Named first, so that a finding's report follows the input that caused it.
		std::fprintf(stderr, "replaying %s\n", Input.c_str());
		LLVMFuzzerTestOneInput(Bytes.data(), Bytes.size());
	}
	std::printf("%zu inputs replayed\n", Inputs.size());
	return 0;
}

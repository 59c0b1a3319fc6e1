/*
 * Brackets a case's counted calls with callgrind's client requests and later reads the resulting
 * profiles back. FInstrumentedScope must enclose FCountedScope, since nothing can be collected
 * while instrumentation is off. The name given to the dump reappears in the profile's trigger
 * line, and ReadInstructionCounts uses it as the key.
 */
#include "ZRInstructionCount.h"

#include <valgrind/callgrind.h>

#include <filesystem>
#include <fstream>

namespace ZRBenchmarks
{
	namespace
	{
		const std::string TriggerPrefix = "desc: Trigger: Client Request: ";
		const std::string SummaryPrefix = "summary: ";

		bool StartsWith(const std::string& Line, const std::string& Prefix)
		{
			return Line.compare(0, Prefix.size(), Prefix) == 0;
		}

		/** Reads one profile's case name and instruction total; false for a profile no case dumped. */
		bool ReadProfile(const std::filesystem::path& Path, std::string& OutName, uint64_t& OutInstructions)
		{
			std::ifstream File(Path);
			std::string Line;
			bool bNamed = false;
			// The trigger line has to come before the summary; a summary with no name ahead of it
			// is passed over.
			while (std::getline(File, Line))
			{
				if (StartsWith(Line, TriggerPrefix))
				{
					OutName = Line.substr(TriggerPrefix.size());
					bNamed = true;
				}
				else if (bNamed && StartsWith(Line, SummaryPrefix))
				{
					OutInstructions = std::stoull(Line.substr(SummaryPrefix.size()));
					return true;
				}
			}
			return false;
		}
	}

	bool IsRunningUnderCallgrind()
	{
		return RUNNING_ON_VALGRIND != 0;
	}

	FInstrumentedScope::FInstrumentedScope()
	{
		CALLGRIND_START_INSTRUMENTATION;
	}

	FInstrumentedScope::~FInstrumentedScope()
	{
		CALLGRIND_STOP_INSTRUMENTATION;
	}

	FCountedScope::FCountedScope(const std::string& InName)
	    : Name(InName)
	{
		// Clears earlier costs first. The toggle then turns collection on, provided it was off
		// until now.
		CALLGRIND_ZERO_STATS;
		CALLGRIND_TOGGLE_COLLECT;
	}

	FCountedScope::~FCountedScope()
	{
		// Collection stops before the dump, so that the dump request is not counted.
		CALLGRIND_TOGGLE_COLLECT;
		CALLGRIND_DUMP_STATS_AT(Name.c_str());
	}

	std::map<std::string, uint64_t> ReadInstructionCounts(const std::string& Directory)
	{
		std::map<std::string, uint64_t> Counts;
		std::error_code Error;
		// With the error code, a directory that cannot be opened gives an empty range instead of
		// an exception.
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Directory, Error))
		{
			std::string Name;
			uint64_t Instructions = 0;
			if (Entry.is_regular_file() && ReadProfile(Entry.path(), Name, Instructions))
			{
				Counts[Name] = Instructions;
			}
		}
		return Counts;
	}
}

/*
 * Writes the batch as XML in two passes over the runs, because the root element states the totals
 * before any suite is written. Write adds up tests, failures and time, then WriteSuite writes each
 * run and hands its expectations to WriteCase. Both passes count by the same rules, and a change
 * to one must be made in the other or the totals stop matching the suites.
 */
#include "SandboxJUnit.h"

#include "SandboxBatch.h"
#include "SandboxSvg.h"

#include <filesystem>

namespace SandboxJUnit
{
	namespace
	{
		std::string Seconds(double Value)
		{
			// Exactly one trailing character is cut, so FormatSeconds must return text that ends
			// in a one-character suffix.
			std::string Text = FormatSeconds(Value);
			Text.pop_back();
			return Text;
		}

		/** The scenario's file name without ".json", as a class name reads. */
		std::string ClassName(const std::string& Label)
		{
			return std::filesystem::path(Label).stem().string();
		}

		void WriteCase(const FSandboxPlayed& Run, const nlohmann::json& Entry, std::ostream& Out)
		{
			// A missing key reads as an empty string, and any status other than "held" or "failed"
			// is written as skipped.
			const std::string Status = Entry.value("status", "");
			Out << "    <testcase classname=\"" << FSandboxSvg::Escape(ClassName(Run.Label)) << "\" name=\"" << FSandboxSvg::Escape(Entry.value("path", "") + " " + Entry.value("entry", "")) << "\" time=\"0\"";
			if (Status == "held")
			{
				Out << "/>\n";
				return;
			}
			const std::string Message = Entry.value("message", "");
			Out << ">\n";
			if (Status == "failed")
			{
				Out << "      <failure message=\"" << FSandboxSvg::Escape(Message) << "\" type=\"expectation\">" << FSandboxSvg::Escape(Run.Label + ": " + Entry.value("path", "") + ": " + Message) << "</failure>\n";
			}
			else
			{
				Out << "      <skipped message=\"" << FSandboxSvg::Escape(Message) << "\"/>\n";
			}
			Out << "    </testcase>\n";
		}

		void WriteSuite(const FSandboxPlayed& Run, std::ostream& Out)
		{
			const bool bPlayed = Run.Problem.empty();
			// A run with a problem gets an empty list even if it has results, so only its "plays"
			// case is written. The contains test must come first, as reading a missing key of a
			// const JSON object is undefined.
			const nlohmann::json Entries = bPlayed && Run.Results.contains("expectations") ? Run.Results["expectations"] : nlohmann::json::array();
			// At least 1, to count the "plays" case that stands in when there are no expectations.
			const size_t Cases = bPlayed ? std::max<size_t>(Entries.size(), 1) : 1;
			const int Failures = bPlayed ? Run.CountExpectations("failed") : 1;
			Out << "  <testsuite name=\"" << FSandboxSvg::Escape(Run.Label) << "\" tests=\"" << Cases << "\" failures=\"" << Failures << "\" errors=\"0\" skipped=\"" << (bPlayed ? Run.CountExpectations("not played") : 0) << "\" time=\"" << Seconds(Run.End.Seconds) << "\">\n";
			if (!bPlayed || Entries.empty())
			{
				// A scenario with nothing to expect still counts as played; one that did not play fails.
				Out << "    <testcase classname=\"" << FSandboxSvg::Escape(ClassName(Run.Label)) << "\" name=\"plays\" time=\"" << Seconds(Run.End.Seconds) << "\"";
				// The problem text appears twice: bare in the message attribute, and after the
				// scenario's label in the element's body.
				Out << (bPlayed ? "/>\n" : ">\n      <failure message=\"" + FSandboxSvg::Escape(Run.Problem) + "\" type=\"run\">" + FSandboxSvg::Escape(Run.Label + ": " + Run.Problem) + "</failure>\n    </testcase>\n");
			}
			for (const nlohmann::json& Entry : Entries)
			{
				WriteCase(Run, Entry, Out);
			}
			Out << "  </testsuite>\n";
		}
	}

	void Write(const std::vector<FSandboxPlayed>& Played, std::ostream& Out)
	{
		size_t Tests = 0;
		size_t Failures = 0;
		double Time = 0.0;
		for (const FSandboxPlayed& Run : Played)
		{
			const bool bPlayed = Run.Problem.empty();
			const size_t Entries = bPlayed && Run.Results.contains("expectations") ? Run.Results["expectations"].size() : 0;
			// A played run with three expectations, one of them failed, adds 3 tests and 1
			// failure; a run that did not play adds 1 and 1.
			Tests += std::max<size_t>(Entries, 1);
			Failures += bPlayed ? static_cast<size_t>(Run.CountExpectations("failed")) : 1;
			Time += Run.End.Seconds;
		}
		Out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
		Out << "<testsuites name=\"ZRSandbox\" tests=\"" << Tests << "\" failures=\"" << Failures << "\" errors=\"0\" time=\"" << Seconds(Time) << "\">\n";
		for (const FSandboxPlayed& Run : Played)
		{
			WriteSuite(Run, Out);
		}
		Out << "</testsuites>\n";
	}
}

// Fuzzes the sandbox with scenarios: text in, a world built and checked, linted, then a few frames
// played with the trace and the summary printed, under the budget of ScenarioFuzzBudget.h. Bad
// input must end as the sandbox's bad-input errors do, before the first frame; anything else that
// escapes is a finding, as is a crash or a sanitizer report, and so is an error once play began.

#include "SandboxApp.h"
#include "SandboxJson.h"
#include "SandboxRun.h"
#include "ScenarioFuzzBudget.h"
#include "ZRFuzzTarget.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace
{
	/** Runs a step that reads the input; false when the sandbox refused the input as bad, as the sandbox's own command line does. */
	bool AcceptedBy(const std::function<void()>& Step)
	{
		try
		{
			Step();
			return true;
		}
		catch (const FSandboxError&)
		{
		}
		catch (const nlohmann::json::exception&)
		{
		}
		catch (const std::exception& Error)
		{
			ZRFuzzFail("bad input escaped the loader's errors: %s", Error.what());
		}
		return false;
	}

	/** What the sandbox does with a loaded scenario: lint, play with the trace, the summary. */
	void Play(FSandboxRun& Run)
	{
		try
		{
			Run.Lint();
			Run.SetTracePrinted(true);
			std::ostringstream Trace;
			Run.Play([&Run, &Trace]()
			         { Run.PrintFrame(Trace); });
			Run.PrintSummary(Trace);
		}
		catch (const std::exception& Error)
		{
			ZRFuzzFail("a loaded scenario failed in play: %s", Error.what());
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int* /*ArgC*/, char*** /*ArgV*/)
{
	if (!LoadSandboxModules())
	{
		ZRFuzzFail("the ZRIntegrations module is not linked in");
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	nlohmann::json Document;
	if (!AcceptedBy([&]()
	                { Document = FSandboxJson::Parse(std::string(reinterpret_cast<const char*>(Data), Size)); }) ||
	    !ScenarioFuzzBudget::Admits(Document))
	{
		return 0;
	}
	const int32 Frames = ScenarioFuzzBudget::FramesToPlay(Document);
	FSandboxRun Run;
	if (AcceptedBy([&]()
	               { Run.Load(std::move(Document), Frames); }))
	{
		Play(Run);
	}
	return 0;
}

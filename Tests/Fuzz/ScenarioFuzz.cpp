// Fuzzes the sandbox's scenario loader: text in, a world built and checked, no frame played. Bad
// input must end as the sandbox's bad-input errors do; anything else that escapes is a finding, as
// is a crash or a sanitizer report.

#include "SandboxApp.h"
#include "SandboxJson.h"
#include "SandboxRun.h"
#include "ZRFuzzTarget.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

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
	const std::string Text(reinterpret_cast<const char*>(Data), Size);
	try
	{
		FSandboxRun Run;
		Run.Load(FSandboxJson::Parse(Text));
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
	return 0;
}

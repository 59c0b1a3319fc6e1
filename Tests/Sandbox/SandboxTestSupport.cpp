#include "SandboxTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

FSandboxResult RunSandbox(const std::vector<std::string>& Args)
{
	std::ostringstream Out;
	std::ostringstream Err;
	FSandboxResult Result;
	Result.Exit = RunSandboxApp(Args, Out, Err);
	Result.Out = Out.str();
	Result.Err = Err.str();
	return Result;
}

std::string WriteTempFile(const std::string& FileName, const std::string& Text)
{
	std::string Path = testing::TempDir() + FileName;
	std::ofstream File(Path, std::ios::binary | std::ios::trunc);
	File << Text;
	return Path;
}

#include "SandboxApp.h"
#include "SandboxOutputFile.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int ArgC, char** ArgV)
{
	const std::vector<std::string> Args(ArgV + 1, ArgV + ArgC);
	// The trace goes out through a large buffer: a line at a time costs more than the frame it tells of.
	FSandboxOutputFile StandardOutput;
	StandardOutput.OpenStandardOutput();
	const FSandboxTerminal Terminal{isatty(STDOUT_FILENO) != 0, isatty(STDERR_FILENO) != 0};
	ESandboxExit Exit = RunSandboxApp(Args, StandardOutput.Stream(), std::cerr, Terminal);
	std::string Error;
	if (!StandardOutput.Close(Error) && Exit == ESandboxExit::Success)
	{
		std::cerr << "ZRSandbox: cannot write to standard output: " << Error << "\n";
		Exit = ESandboxExit::Failure;
	}
	return static_cast<int>(Exit);
}

/*
 * Runs the tool on the process arguments and exits with its result, or with 1 if the command line
 * is rejected.
 */
#include "HeaderTool/HeaderTool.h"

#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

int main(int ArgumentCount, char** ArgumentValues)
{
	// Leaves out the program name.
	const std::vector<std::string_view> Arguments(ArgumentValues + 1, ArgumentValues + ArgumentCount);
	try
	{
		const ZRHeaderTool::FToolOptions Options = ZRHeaderTool::ParseCommandLine(Arguments);
		return ZRHeaderTool::RunHeaderTool(Options, std::cerr);
	}
	catch (const std::invalid_argument& Error)
	{
		std::cerr << "ZRHeaderTool: error: " << Error.what() << '\n';
		return 1;
	}
}

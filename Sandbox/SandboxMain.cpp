#include "SandboxApp.h"

#include <iostream>
#include <string>
#include <vector>

int main(int ArgC, char** ArgV)
{
	const std::vector<std::string> Args(ArgV + 1, ArgV + ArgC);
	return static_cast<int>(RunSandboxApp(Args, std::cout, std::cerr));
}

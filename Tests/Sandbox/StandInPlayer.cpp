// Stands in for the sandbox in the batch tests: a scenario whose file name starts with "crash"
// aborts, one starting with "hang" never ends, and any other is played by the sandbox itself, so
// that a batch shows a crash and a timeout among runs that play. The shipped sandbox has no input
// that crashes it.

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

int main(int ArgC, char** ArgV)
{
	if (ArgC < 2)
	{
		return 2;
	}
	const std::string Name = std::filesystem::path(ArgV[1]).filename().string();
	if (Name.rfind("crash", 0) == 0)
	{
		// No core file for a crash on purpose.
		const rlimit NoCore{0, 0};
		setrlimit(RLIMIT_CORE, &NoCore);
		std::signal(SIGABRT, SIG_DFL);
		std::raise(SIGABRT);
	}
	if (Name.rfind("hang", 0) == 0)
	{
		for (;;)
		{
			pause();
		}
	}
	static char Sandbox[] = ZR_SANDBOX_EXECUTABLE;
	ArgV[0] = Sandbox;
	execv(Sandbox, ArgV);
	return 127;
}

#pragma once

#include <ostream>

/** The --help text: usage, options, exit statuses, and the scenario format with every key. */
void PrintSandboxHelp(std::ostream& Out);

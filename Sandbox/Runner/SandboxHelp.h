#pragma once

#include <ostream>

/** The --help text: usage, options, exit statuses and the scenario format in brief. */
void PrintSandboxHelp(std::ostream& Out);

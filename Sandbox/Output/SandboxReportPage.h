#pragma once

#include <string_view>

// Output/SandboxReport.html, built in; SandboxReport.cpp puts the recording in place of its data marker.
std::string_view GetSandboxReportPage();

#pragma once

#include <optional>
#include <string>

/**
 * ZR_SOAK_FAULT_RATE: the share, from 0 to 1, of the engine calls the soak's host refuses that it
 * could refuse. The default when unset or empty; nothing, with the reason in OutError, for text
 * that is not such a number.
 */
std::optional<double> ParseSoakFaultRate(const char* Text, double Default, std::string& OutError);

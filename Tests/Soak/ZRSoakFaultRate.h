#pragma once

/**
 * ZR_SOAK_FAULT_RATE's text as the soak reads it: the share, from 0 to 1, of the engine calls the
 * host could refuse that it refuses. Default when unset or empty; std::invalid_argument, naming
 * the setting and what it expects, for text that is not such a number.
 */
double ParseSoakFaultRate(const char* Text, double Default);

#include "ZRSoakFaultRate.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

double ParseSoakFaultRate(const char* Text, double Default)
{
	if (!Text || !*Text)
	{
		return Default;
	}
	char* End = nullptr;
	errno = 0;
	const double Rate = std::strtod(Text, &End);
	// The whole text, a finite number in range: "0.1x", "nan" and "1e999" are all mistakes.
	if (End == Text || *End != '\0' || errno == ERANGE || !std::isfinite(Rate) || Rate < 0.0 || Rate > 1.0)
	{
		throw std::invalid_argument(std::string("ZR_SOAK_FAULT_RATE=") + Text + ": expected a number from 0 to 1, the share of refusable engine calls to refuse (0.1 refuses one in ten)");
	}
	return Rate;
}

/*
 * Wraps std::function under the engine's name and adds IsSet and Reset, which leaves the callable
 * empty.
 */
#pragma once

#include "CoreTypes.h"

#include <functional>

/** The engine's owning callable. */
template <typename FuncType>
class TFunction : public std::function<FuncType>
{
public:
	using std::function<FuncType>::function;

	bool IsSet() const { return static_cast<bool>(*this); }
	void Reset() { *this = nullptr; }
};

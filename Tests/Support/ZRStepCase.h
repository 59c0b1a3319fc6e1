#pragma once

#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <functional>

/**
 * A table's case that takes its own step on the test's fixture: it arranges the world before the
 * run, or is the event the run meets; the test says when it runs. Derive as
 * `struct FMyCase : TZRStepCase<FMyCase, FMyFixture> { ... };` and write rows as
 * `{{{"Name"}, [](FMyFixture& Test) { ... }}, ...}`.
 */
template <class TCase, class TFixture>
struct TZRStepCase : TZRNamedCase<TCase>
{
	std::function<void(TFixture&)> Step;
};

/**
 * A table's fixture: TFixture, given the cases of TCase. TEST_P takes a suite's fixture by name, so
 * each table names its own: `using FMyTable = TZRCaseFixture<FMyFixture, FMyCase>;`.
 */
template <class TFixture, class TCase>
class TZRCaseFixture : public TFixture, public testing::WithParamInterface<TCase>
{
};

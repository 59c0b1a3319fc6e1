#pragma once

#include <string>

class UGameplayTask;
class USmartObjectSubsystem;

/**
 * How a finished use-gameplay-behavior task ended, for its trace line: its behavior ran and ended,
 * or why none ran (the slot's definition has no config, the config no behavior class, the move
 * failed), or that the behavior ended as it was triggered. Worded when the line is printed; empty
 * for a task of another class.
 */
std::string DescribeGameplayBehaviorTaskEnd(const UGameplayTask& Task, const USmartObjectSubsystem* Subsystem);

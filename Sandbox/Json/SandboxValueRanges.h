#pragma once

class FProperty;
class FSandboxJson;
class UObject;

/**
 * The values the sandbox's own test types can mean: a test consideration scores 0 to 1, and the test
 * abilities' and behaviors' costs, cooldowns and durations are not negative. The engine's classes
 * take any value; these are the sandbox's, so a value they cannot mean is bad input.
 */
namespace SandboxValueRanges
{
	/** After Property of Object took Value: FSandboxError at Value when the setting holds what it cannot mean. */
	void Check(const UObject& Object, const FProperty& Property, const FSandboxJson& Value);
}

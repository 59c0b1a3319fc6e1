#pragma once

#include "SandboxFeature.h"

#include <memory>
#include <span>
#include <vector>

class FSandboxBrain;
class FSandboxJson;
struct FSandboxActor;

/** The runner's statements of "expect" entries: what a brain chose, what runs, and how an option scored. */
namespace SandboxBrainStatements
{
	std::span<const FSandboxStatementForm> GetForms();
	/** The entry's statement for the actor's brain; FSandboxError when the actor has none or the option is unknown. */
	std::unique_ptr<ISandboxStatement> Parse(const FSandboxJson& Entry, const FSandboxActor& Actor, const std::vector<FSandboxBrain>& Brains);
}

#pragma once

#include "SandboxFeature.h"

#include <memory>
#include <span>
#include <vector>

class FSandboxJson;
class FSandboxScenario;
class FSandboxSmartObjectNames;
class USmartObjectComponent;
struct FSandboxActor;

/** The smart objects' statements of "expect" entries: a slot's state and holder, a claim key's claim, the claims held. */
namespace SmartObjectStatements
{
	std::span<const FSandboxStatementForm> GetForms();
	/**
	 * The entry's statement; Names and Components are the feature's, which stay valid and up to date
	 * (Names indexed after each tick) for the whole run.
	 */
	std::unique_ptr<ISandboxStatement> Parse(const FSandboxJson& Entry, const FSandboxActor* Actor, const FSandboxScenario& Scenario, const FSandboxSmartObjectNames& Names, const std::vector<USmartObjectComponent*>& Components);
}

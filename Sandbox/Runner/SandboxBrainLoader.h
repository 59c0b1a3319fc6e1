#pragma once

#include "CoreMinimal.h"
#include "SandboxBrain.h"

#include <nlohmann/json.hpp>

#include <string>

class AActor;

/**
 * Builds an actor's "brain": {"deactivation", "options": [{"name", "action", "considerations"}]},
 * each action and consideration {"class", "settings"}; FSandboxError at the value it refuses.
 */
FSandboxBrain LoadSandboxBrain(const nlohmann::json& BrainJson, const std::string& Path, const std::string& ActorName, AActor* Actor);

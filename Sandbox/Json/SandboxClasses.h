#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <string>

class UClass;

/**
 * A registered class named by a scenario ("ZRGameplayTagConsideration" or
 * "/Script/ZRIntegrations.ZRGameplayTagConsideration") that derives from RequiredBase and can be
 * instantiated; FSandboxError at Path otherwise.
 */
UClass* FindSandboxClass(const nlohmann::json& Name, UClass* RequiredBase, const std::string& Path);

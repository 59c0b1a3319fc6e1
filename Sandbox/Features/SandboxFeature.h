#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

class AActor;
class FSandboxScenario;
class FSandboxSvg;

/**
 * A part of the scenario format that belongs to one engine system (ability systems, influence
 * maps, ...). Each feature lives in its own Sandbox/Feature*.cpp and registers itself with
 * ZR_REGISTER_SANDBOX_FEATURE; the runner calls every registered feature at each step. Any hook
 * may be null. Hooks report bad input by throwing FSandboxError with the JSON path of the value.
 */
struct FSandboxFeature
{
	const char* Name = "";
	/** World-level keys of the scenario's root object, before any actor is spawned. */
	void (*LoadWorld)(const nlohmann::json& Root, FSandboxScenario& Scenario) = nullptr;
	/** Keys of one actor's object, after the actor is spawned and before brains are built. */
	void (*LoadActor)(const nlohmann::json& ActorJson, const std::string& JsonPath, AActor* Actor, FSandboxScenario& Scenario) = nullptr;
	/** One entry of the scenario's "events" list that this feature understands; returns false for others. */
	bool (*ApplyEvent)(const nlohmann::json& Event, const std::string& JsonPath, FSandboxScenario& Scenario, bool bValidateOnly) = nullptr;
	/** After each frame: prints this feature's state as extra trace lines. */
	void (*PrintFrame)(FSandboxScenario& Scenario, std::ostream& Out) = nullptr;
	/** After the last frame: extra summary lines, and pictures if asked for. */
	void (*Finish)(FSandboxScenario& Scenario, std::ostream& Out) = nullptr;
	/** When --svg is given, after the last frame: this feature's part of the picture (see SandboxSvg.h). */
	void (*DrawSvg)(FSandboxScenario& Scenario, FSandboxSvg& Svg) = nullptr;
};

void RegisterSandboxFeature(const FSandboxFeature& Feature);

struct FSandboxFeatureRegistrant
{
	explicit FSandboxFeatureRegistrant(const FSandboxFeature& Feature) { RegisterSandboxFeature(Feature); }
};

#define ZR_REGISTER_SANDBOX_FEATURE(Feature) static const FSandboxFeatureRegistrant SandboxFeatureRegistrant_##Feature(Feature())

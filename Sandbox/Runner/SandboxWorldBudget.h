#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

/** What a scenario's actors may make in all, copies counted, refused at load before anything is made. */
namespace SandboxWorldBudget
{
	/** The most objects the actors may make with what they hold: a village of 100,000 villagers makes about 2.3 million. */
	constexpr int64 MaxObjects = 4000000;

	/** The member at Path, a key at each step, or null when a step is missing or no object. */
	const nlohmann::json* Find(const nlohmann::json& Value, std::initializer_list<const char*> Path);

	/**
	 * The entries of the member at Path (an array's items or an object's members), or 0 when a step
	 * is missing or of another kind: counted before the checks, which refuse such a value later.
	 */
	int64 CountEntries(const nlohmann::json& Value, std::initializer_list<const char*> Path);
}

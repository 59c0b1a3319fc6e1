/*
 * Reads members out of parsed JSON along a path of keys, giving null or 0 where the shape is
 * wrong.
 */
#include "SandboxWorldBudget.h"

const nlohmann::json* SandboxWorldBudget::Find(const nlohmann::json& Value, std::initializer_list<const char*> Path)
{
	const nlohmann::json* Step = &Value;
	for (const char* Key : Path)
	{
		if (!Step->is_object())
		{
			return nullptr;
		}
		const auto Found = Step->find(Key);
		if (Found == Step->end())
		{
			return nullptr;
		}
		Step = &*Found;
	}
	return Step;
}

int64 SandboxWorldBudget::CountEntries(const nlohmann::json& Value, std::initializer_list<const char*> Path)
{
	const nlohmann::json* Found = Find(Value, Path);
	// Asking nlohmann::json for the size of a string or number gives 1, so only containers count.
	return Found && (Found->is_array() || Found->is_object()) ? static_cast<int64>(Found->size()) : 0;
}

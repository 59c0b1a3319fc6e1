// An actor's blackboard, its keys declared by name and type:
//   actor:  "blackboard": {"Safest": "Vector", ...}

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "SandboxComponents.h"
#include "SandboxFeature.h"
#include "SandboxJson.h"
#include "SandboxScenario.h"

#include <string>

using SandboxJson::Child;

namespace
{
	// Pairs a key type's name in the scenario with the function that adds such a key, so another
	// type takes one more row in KeyTypes and no new branch.
	struct FKeyType
	{
		const char* Name;
		void (*Add)(UBlackboardData& Asset, FName KeyName);
	};

	// Every instantiation has the same signature, which lets the table hold plain function
	// pointers although the key class is a template argument.
	template <class TKeyType>
	void AddKey(UBlackboardData& Asset, FName KeyName)
	{
		Asset.AddKey<TKeyType>(KeyName);
	}

	constexpr FKeyType KeyTypes[] = {
	    {"Vector", &AddKey<UBlackboardKeyType_Vector>},
	};

	// Names must match exactly, case included. The result refers into the static table, so it
	// outlives the call.
	const FKeyType& RequireKeyType(const nlohmann::json& Value, const std::string& Path)
	{
		const std::string Name = SandboxJson::RequireString(Value, Path);
		std::string Known;
		for (const FKeyType& KeyType : KeyTypes)
		{
			if (Name == KeyType.Name)
			{
				return KeyType;
			}
			Known += (Known.empty() ? "" : ", ") + std::string(KeyType.Name);
		}
		throw FSandboxError(Path, "unknown blackboard key type '" + Name + "'; the types are: " + Known);
	}

	void LoadActor(const nlohmann::json& ActorJson, const std::string& JsonPath, AActor* Actor, FSandboxScenario& /*Scenario*/)
	{
		const nlohmann::json* Keys = SandboxJson::Find(ActorJson, "blackboard");
		if (!Keys)
		{
			return;
		}
		const std::string Path = Child(JsonPath, "blackboard");
		SandboxJson::RequireObject(*Keys, Path);
		UBlackboardData* Asset = NewObject<UBlackboardData>(Actor);
		for (const auto& [KeyName, TypeName] : Keys->items())
		{
			const std::string KeyPath = Child(Path, KeyName);
			// An FName made from either of these is NAME_None, which stands for no key.
			if (KeyName.empty() || KeyName == "None")
			{
				throw FSandboxError(KeyPath, "a blackboard key needs a name other than None");
			}
			RequireKeyType(TypeName, KeyPath).Add(*Asset, FName(KeyName.c_str()));
		}
		// Comes after the loop because the component lays out its value memory from the keys the
		// asset holds at this moment.
		FindOrAddSandboxComponent<UBlackboardComponent>(Actor)->InitializeBlackboard(*Asset);
	}

	FSandboxFeature BlackboardFeature()
	{
		FSandboxFeature Feature;
		Feature.Name = "blackboard";
		Feature.LoadActor = &LoadActor;
		return Feature;
	}
}

ZR_REGISTER_SANDBOX_FEATURE(BlackboardFeature);

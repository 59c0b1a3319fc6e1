// An actor's blackboard, its keys declared by name and type.

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BlackboardKeyType_SOClaimHandle.h"
#include "SandboxComponents.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxNames.h"
#include "SandboxScenario.h"
#include "SandboxText.h"
#include "SandboxWorldBudget.h"

#include <string>
#include <vector>

namespace
{
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Actor, "blackboard", R"({"Safest": "Vector", "Seat": "SOClaimHandle"})", "The actor's blackboard: its keys by name, each with its type (Vector or SOClaimHandle, a smart object claim)."},
	};

	// Ties a type's name in the scenario to the function that adds a key of that type. The key
	// class is a template argument, fixed at compile time, so a function pointer is what lets text
	// choose it at run time.
	struct FKeyType
	{
		const char* Name;
		void (*Add)(UBlackboardData& Asset, FName KeyName);
	};

	template <class TKeyType>
	void AddKey(UBlackboardData& Asset, FName KeyName)
	{
		Asset.AddKey<TKeyType>(KeyName);
	}

	// The lookup, its error message and Describe all read this table, so a new row reaches all
	// three. The help text in Keys names the types by hand and has to be changed along with it.
	constexpr FKeyType KeyTypes[] = {
	    {"Vector", &AddKey<UBlackboardKeyType_Vector>},
	    {"SOClaimHandle", &AddKey<UBlackboardKeyType_SOClaimHandle>},
	};

	// Matches the name exactly, case included. Known gathers the names passed over, so by the time
	// the loop ends without a match it holds the whole table for the message.
	const FKeyType& RequireKeyType(const FSandboxJson& Value)
	{
		const std::string Name = Value.RequireString();
		std::vector<std::string> Known;
		for (const FKeyType& KeyType : KeyTypes)
		{
			if (Name == KeyType.Name)
			{
				return KeyType;
			}
			Known.emplace_back(KeyType.Name);
		}
		Value.Fail("unknown blackboard key type '" + Name + "'; the types are: " + SandboxText::Join(Known));
	}

	class FBlackboardFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "blackboard"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }

		void Describe(nlohmann::ordered_json& Sandbox) const override
		{
			nlohmann::ordered_json Names = nlohmann::ordered_json::array();
			for (const FKeyType& KeyType : KeyTypes)
			{
				Names.push_back(KeyType.Name);
			}
			Sandbox["blackboardKeyTypes"] = std::move(Names);
		}

		/** The component, its asset and each key. */
		int64 CountObjects(const FSandboxJson& ActorJson) const override
		{
			// An actor with the keys "Safest" and "Seat" counts as 2 + 2 = 4 objects, one without
			// a "blackboard" as 0. Keep this in step with what LoadActor creates.
			return SandboxWorldBudget::Find(ActorJson.GetValue(), {"blackboard"}) ? 2 + SandboxWorldBudget::CountEntries(ActorJson.GetValue(), {"blackboard"}) : 0;
		}

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& /*Scenario*/) override
		{
			const std::optional<FSandboxJson> KeyList = ActorJson.Find("blackboard");
			if (!KeyList)
			{
				return;
			}
			// The asset is made for this actor, with the actor as its outer, so two actors may
			// declare different keys.
			UBlackboardData* Asset = NewObject<UBlackboardData>(Actor.Actor);
			FSandboxNameSet KeyNames("blackboard key", "blackboard keys");
			for (const auto& [KeyName, TypeName] : KeyList->Members())
			{
				if (IsNoName(KeyName))
				{
					TypeName.Fail("a blackboard key needs a name other than None");
				}
				KeyNames.Claim(KeyName, TypeName);
				RequireKeyType(TypeName).Add(*Asset, FName(KeyName.c_str()));
			}
			// Comes after the loop because the component lays out its value memory from the keys
			// the asset has at this moment. An empty "blackboard" still gives the actor a
			// component, with no keys declared here.
			FindOrAddSandboxComponent<UBlackboardComponent>(Actor.Actor)->InitializeBlackboard(*Asset);
		}
	};
}

std::unique_ptr<ISandboxFeature> MakeBlackboardFeature()
{
	return std::make_unique<FBlackboardFeature>();
}

/*
 * Turns a blackboard key lookup into text for messages: the first function shortens a key type's
 * class name, the second uses it to word a type mismatch.
 */
#include "SandboxBlackboardKeys.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"

std::string BlackboardKeyTypeName(const UClass* KeyType)
{
	const std::string Name = KeyType ? KeyType->GetName().ToStdString() : std::string("None");
	const std::string Prefix = "BlackboardKeyType_";
	// rfind with position 0 matches at the start alone: "BlackboardKeyType_Vector" becomes
	// "Vector", while "None" passes through whole.
	return Name.rfind(Prefix, 0) == 0 ? Name.substr(Prefix.size()) : Name;
}

std::string FindBlackboardKeyProblem(const AActor* Actor, FName Key, const UClass* KeyType)
{
	const UBlackboardComponent* Blackboard = IsValid(Actor) ? Actor->FindComponentByClass<UBlackboardComponent>() : nullptr;
	const std::string KeyName = "'" + Key.ToString().ToStdString() + "'";
	if (!Blackboard)
	{
		return "the actor has no \"blackboard\" to hold " + KeyName;
	}
	const FBlackboard::FKey Id = Blackboard->GetKeyID(Key);
	if (Id == FBlackboard::InvalidKey)
	{
		return "the actor's blackboard has no key " + KeyName;
	}
	const UClass* Found = Blackboard->GetKeyType(Id).Get();
	// A subclass of KeyType is accepted too; a key without a type is reported as "None".
	if (!Found || !Found->IsChildOf(KeyType))
	{
		return KeyName + " is a " + BlackboardKeyTypeName(Found) + " key, not a " + BlackboardKeyTypeName(KeyType) + " key";
	}
	return "";
}

/*
 * Answers whether an actor's blackboard has a key of a given type, and words the answer for
 * messages. The check looks for the blackboard, then the key, then its type, and stops at the
 * first that fails; the wording is a separate step that needs only the check's result and the same
 * key and type. An empty string stands for "no problem", and DescribeWhereKept builds on that.
 */
#include "SandboxBlackboardKeys.h"

#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"

std::string BlackboardKeyTypeName(const UClass* KeyType)
{
	const std::string Name = KeyType ? KeyType->GetName().ToStdString() : std::string("None");
	const std::string Prefix = "BlackboardKeyType_";
	// A search from position 0 matches only a leading prefix: "BlackboardKeyType_Vector" loses 18
	// characters and becomes "Vector", while a name without the prefix, or "None", comes back
	// whole.
	return Name.rfind(Prefix, 0) == 0 ? Name.substr(Prefix.size()) : Name;
}

FSandboxBlackboardKeyCheck CheckBlackboardKey(const AActor* Actor, FName Key, const UClass* KeyType)
{
	using EProblem = FSandboxBlackboardKeyCheck::EProblem;
	const UBlackboardComponent* Blackboard = IsValid(Actor) ? Actor->FindComponentByClass<UBlackboardComponent>() : nullptr;
	if (!Blackboard)
	{
		return {EProblem::NoBlackboard};
	}
	const FBlackboard::FKey Id = Blackboard->GetKeyID(Key);
	if (Id == FBlackboard::InvalidKey)
	{
		return {EProblem::NoSuchKey};
	}
	const UClass* Found = Blackboard->GetKeyType(Id).Get();
	// A subclass of KeyType passes too. A key without a type counts as OtherType with a null
	// FoundType, which is worded as "None".
	return !Found || !Found->IsChildOf(KeyType) ? FSandboxBlackboardKeyCheck{EProblem::OtherType, Found} : FSandboxBlackboardKeyCheck{};
}

std::string DescribeBlackboardKeyProblem(const FSandboxBlackboardKeyCheck& Check, FName Key, const UClass* KeyType)
{
	using EProblem = FSandboxBlackboardKeyCheck::EProblem;
	if (Check.HasKey())
	{
		return "";
	}
	const std::string KeyName = "'" + Key.ToString().ToStdString() + "'";
	switch (Check.Problem)
	{
		case EProblem::NoBlackboard:
			return "the actor has no \"blackboard\" to hold " + KeyName;
		case EProblem::NoSuchKey:
			return "the actor's blackboard has no key " + KeyName;
		case EProblem::OtherType:
			return KeyName + " is a " + BlackboardKeyTypeName(Check.FoundType) + " key, not a " + BlackboardKeyTypeName(KeyType) + " key";
		case EProblem::None:
			break;
	}
	return "";
}

std::string FindBlackboardKeyProblem(const AActor* Actor, FName Key, const UClass* KeyType)
{
	return DescribeBlackboardKeyProblem(CheckBlackboardKey(Actor, Key, KeyType), Key, KeyType);
}

std::string DescribeWhereKept(const AActor* Actor, const char* Setting, FName Key, const UClass* KeyType)
{
	if (Key.IsNone())
	{
		return std::string("kept nowhere (") + Setting + " is None)";
	}
	const std::string Problem = FindBlackboardKeyProblem(Actor, Key, KeyType);
	return Problem.empty() ? "into " + Key.ToString().ToStdString() : "kept nowhere (" + Problem + ")";
}

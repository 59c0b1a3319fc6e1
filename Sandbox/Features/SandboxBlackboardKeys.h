#pragma once

#include "CoreMinimal.h"

#include <string>

class AActor;
class UClass;

/** The key type as a scenario's "blackboard" names it: its class name after "BlackboardKeyType_" ("Vector"). */
std::string BlackboardKeyTypeName(const UClass* KeyType);

/** Whether an actor's blackboard has a key of a type, as data, so that a frame can note it and word it only when printed. */
struct FSandboxBlackboardKeyCheck
{
	enum class EProblem : uint8
	{
		None,
		NoBlackboard,
		NoSuchKey,
		OtherType,
	};

	EProblem Problem = EProblem::None;
	/** The type of the key found, for OtherType. */
	const UClass* FoundType = nullptr;

	bool HasKey() const { return Problem == EProblem::None; }
};

FSandboxBlackboardKeyCheck CheckBlackboardKey(const AActor* Actor, FName Key, const UClass* KeyType);

/** Why the check found no key (no blackboard, no such key, a key of another type), as the end of a sentence; empty when it found one. */
std::string DescribeBlackboardKeyProblem(const FSandboxBlackboardKeyCheck& Check, FName Key, const UClass* KeyType);

/** CheckBlackboardKey, worded by DescribeBlackboardKeyProblem. */
std::string FindBlackboardKeyProblem(const AActor* Actor, FName Key, const UClass* KeyType);

/** "into Seat" when Setting's Key is a key of KeyType on the actor's blackboard; else "kept nowhere (...)" with why. */
std::string DescribeWhereKept(const AActor* Actor, const char* Setting, FName Key, const UClass* KeyType);

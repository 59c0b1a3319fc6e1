#pragma once

#include "CoreMinimal.h"

#include <string>

class AActor;
class UClass;

/** The key type as a scenario's "blackboard" names it: its class name after "BlackboardKeyType_" ("Vector"). */
std::string BlackboardKeyTypeName(const UClass* KeyType);

/**
 * Why the actor's blackboard has no key Key of type KeyType (no blackboard, no such key, a key of
 * another type), as the end of a sentence; empty when it has one.
 */
std::string FindBlackboardKeyProblem(const AActor* Actor, FName Key, const UClass* KeyType);

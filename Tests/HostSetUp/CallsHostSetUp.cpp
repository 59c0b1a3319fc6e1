// Built against the engine-only headers by a test that expects the build to fail: the second call
// is into a host set-up block, which product code must not make. The first is engine API and compiles.

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardData.h"

void CallsHostSetUp(UBlackboardData& Asset)
{
	(void)Asset.GetKeyID(FName("InTheEngine"));
	Asset.AddKey<UBlackboardKeyType_Vector>(FName("HostOnly"));
}

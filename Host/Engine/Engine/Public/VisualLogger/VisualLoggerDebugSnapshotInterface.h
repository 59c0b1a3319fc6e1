#pragma once

#include "CoreMinimal.h"

struct FVisualLogEntry;

/** Lets an object add its state to a visual-logger snapshot; the host build records none. */
class IVisualLoggerDebugSnapshotInterface
{
public:
	virtual ~IVisualLoggerDebugSnapshotInterface() = default;
	virtual void GrabDebugSnapshot(FVisualLogEntry* /*Snapshot*/) const {}
};

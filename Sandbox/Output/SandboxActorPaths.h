#pragma once

#include "CoreMinimal.h"

#include <string>
#include <vector>

class FSandboxSvg;
struct FSandboxActor;

/** Where each actor of a scenario stood, frame by frame, for the picture. */
class FSandboxActorPaths
{
public:
	/** Adds every actor's current location to its path. */
	void Record(const std::vector<FSandboxActor>& Actors);
	/** Each path as a line from a hollow start marker to a filled, labelled end marker. */
	void Draw(FSandboxSvg& Svg) const;

private:
	struct FPath
	{
		std::string Name;
		std::vector<FVector> Points;
	};
	std::vector<FPath> Paths;
};

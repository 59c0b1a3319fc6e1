#pragma once

#include "CoreMinimal.h"

#include <string>
#include <vector>

class AZRInfluenceMap;
class FSandboxScenario;
class UZRBrainComponent;
class UZRInfluenceMapConsideration;

/** One influence-map consideration of a brain, and what its search came to frame by frame. */
struct FSandboxInfluenceSearch
{
	UZRBrainComponent* Brain = nullptr;
	int32 Option = 0;
	int32 Index = 0;
	UZRInfluenceMapConsideration* Consideration = nullptr;
	/** What the last frame's search came to, as its line in the trace says it. */
	std::string Finding;
	/** The cells it found and scored, frame by frame, for the picture. */
	std::vector<FVector> Found;
	/** Whether the last frame's search found the last of them. */
	bool bFoundThisFrame = false;
};

/** "cell (3, 4)", or "off the map". */
std::string InfluenceCellText(const AZRInfluenceMap& Map, const FVector& Location);

/**
 * What each search of the frame just played came to, read from what the maps (recording maps)
 * kept of their searches: the cell and where the consideration put it, why a found cell did not
 * count, or why there was nothing to search. A search is told from another by its kind, radius and
 * the centre nearest to where the consideration searches from.
 */
void ReadInfluenceFindings(std::vector<FSandboxInfluenceSearch>& Searches, const FSandboxScenario& Scenario);

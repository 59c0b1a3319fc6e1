#pragma once

#include "CoreMinimal.h"
#include "ZRRecordingInfluenceMap.h"

#include <optional>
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
	/** What its map kept of the last frame's search, as data; unset when it searched nothing. */
	std::optional<FZRMapSearchRecord> Record;
	/** The cells it found and scored, frame by frame, for the picture. */
	std::vector<FVector> Found;
	/** Whether the last frame's search found the last of them. */
	bool bFoundThisFrame = false;
};

/** The map the consideration names, when the world has one by that name. */
const AZRInfluenceMap* SearchedInfluenceMap(const FSandboxInfluenceSearch& Search, const FSandboxScenario& Scenario);

/** "cell (3, 4)", or "off the map". */
std::string InfluenceCellText(const AZRInfluenceMap& Map, const FVector& Location);

/**
 * Which search of the frame just played was each consideration's, read from what the maps
 * (recording maps) kept of their searches: a search is told from another by its kind, radius and
 * the centre nearest to where the consideration searches from. Keeps each record, and the cells
 * found for the picture; nothing is worded.
 */
void ReadInfluenceFindings(std::vector<FSandboxInfluenceSearch>& Searches, const FSandboxScenario& Scenario);

/**
 * What the search of the frame just played came to, as its line in the trace says it: the cell
 * and where the consideration put it, why a found cell did not count, or why there was nothing to
 * search.
 */
std::string DescribeInfluenceFinding(const FSandboxInfluenceSearch& Search, const FSandboxScenario& Scenario);

#include "InfluenceSearches.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "SandboxBlackboardKeys.h"
#include "SandboxScenario.h"
#include "SandboxTrace.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "ZRBrainComponent.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRInfluenceMapsSubsystem.h"
#include "ZRTestRecordingInfluenceMap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
	/** The search the consideration's settings make the map run. */
	EZRTestMapSearch KindOf(const UZRInfluenceMapConsideration& Consideration)
	{
		const bool bInterest = Consideration.bUseInterestSearch;
		switch (Consideration.SearchMode)
		{
			case EZRInfluenceMapSearchMode::FirstMatch:
				return bInterest ? EZRTestMapSearch::MatchWithInterest : EZRTestMapSearch::Match;
			case EZRInfluenceMapSearchMode::HighestValue:
				return bInterest ? EZRTestMapSearch::HighestWithInterest : EZRTestMapSearch::Highest;
			default:
				return bInterest ? EZRTestMapSearch::LowestWithInterest : EZRTestMapSearch::Lowest;
		}
	}

	bool IsFirstMatch(EZRTestMapSearch Kind)
	{
		return Kind == EZRTestMapSearch::Match || Kind == EZRTestMapSearch::MatchWithInterest;
	}

	const UBlackboardComponent* BlackboardOf(const FSandboxInfluenceSearch& Search)
	{
		const AActor* Controlled = Search.Brain->GetControlledActor();
		return IsValid(Controlled) ? Controlled->FindComponentByClass<UBlackboardComponent>() : nullptr;
	}

	/** Where the consideration searches from now; the search itself saw the centre of its tick. */
	std::optional<FVector> CenterOf(const FSandboxInfluenceSearch& Search)
	{
		if (Search.Consideration->SearchCenterMode == ECenterMode::BlackboardKey)
		{
			const UBlackboardComponent* Blackboard = BlackboardOf(Search);
			return Blackboard ? std::optional<FVector>(Blackboard->GetValueAsVector(Search.Consideration->SearchCenterKey)) : std::nullopt;
		}
		const AActor* Controlled = Search.Brain->GetControlledActor();
		return IsValid(Controlled) ? std::optional<FVector>(Controlled->GetActorLocation()) : std::nullopt;
	}

	float ScoreOf(const FSandboxInfluenceSearch& Search)
	{
		const TArray<TArray<float>>& Scores = Search.Brain->GetLastFrame().ConsiderationScores;
		return Scores.IsValidIndex(Search.Option) && Scores[Search.Option].IsValidIndex(Search.Index) ? Scores[Search.Option][Search.Index] : 0.0f;
	}

	std::string ConditionText(const UZRInfluenceMapConsideration& Consideration)
	{
		return StaticEnum<ESearchCondition>()->GetNameStringByValue(static_cast<int64>(Consideration.SearchCondition)).ToStdString() + " " + SandboxTrace::FormatNumber(Consideration.SearchValue);
	}

	/** ", into Safest", or why the found cell is kept nowhere. */
	std::string WhereKept(const FSandboxInfluenceSearch& Search)
	{
		const FName Key = Search.Consideration->KeyNameForResult;
		if (Key.IsNone())
		{
			return ", kept nowhere (KeyNameForResult is None)";
		}
		const std::string Problem = FindBlackboardKeyProblem(Search.Brain->GetControlledActor(), Key, UBlackboardKeyType_Vector::StaticClass());
		return Problem.empty() ? ", into " + Key.ToString().ToStdString() : ", kept nowhere (" + Problem + ")";
	}

	/** Why a search around SearchCenterKey has no centre to search around; empty when it has one. */
	std::string CenterKeyProblem(const FSandboxInfluenceSearch& Search)
	{
		const UZRInfluenceMapConsideration& Consideration = *Search.Consideration;
		if (Consideration.SearchCenterMode != ECenterMode::BlackboardKey)
		{
			return "";
		}
		return FindBlackboardKeyProblem(Search.Brain->GetControlledActor(), Consideration.SearchCenterKey, UBlackboardKeyType_Vector::StaticClass());
	}

	/** Why the consideration had no search to make. */
	std::string NothingSearched(const FSandboxInfluenceSearch& Search, const AZRInfluenceMap* Map)
	{
		const UZRInfluenceMapConsideration& Consideration = *Search.Consideration;
		if (Consideration.MapName.IsNone())
		{
			return "searched nothing: MapName is None";
		}
		if (!Map)
		{
			return "searched nothing: no influence map is named '" + Consideration.MapName.ToString().ToStdString() + "'";
		}
		const std::string Center = CenterKeyProblem(Search);
		return Center.empty() ? "searched nothing" : "searched nothing: " + Center;
	}

	std::string DescribeRecord(const FSandboxInfluenceSearch& Search, const AZRInfluenceMap& Map, const FZRTestMapSearchRecord& Record)
	{
		const UZRInfluenceMapConsideration& Consideration = *Search.Consideration;
		const std::string Reach = std::to_string(Consideration.SearchRadius) + (Consideration.SearchRadius == 1 ? " cell" : " cells");
		if (!Record.bFound)
		{
			return IsFirstMatch(Record.Call.Search) ? "no cell within " + Reach + " is " + ConditionText(Consideration) : "no cell within " + Reach;
		}
		const std::string Cell = InfluenceCellText(Map, Record.Position) + " value " + SandboxTrace::FormatNumber(Record.Value);
		if (ScoreOf(Search) <= 0.0f)
		{
			// Only a highest or lowest search finds a cell that then fails the condition.
			const char* Extreme = Consideration.SearchMode == EZRInfluenceMapSearchMode::HighestValue ? "highest" : "lowest";
			return "the " + std::string(Extreme) + " within " + Reach + ", " + Cell + ", is not " + ConditionText(Consideration);
		}
		return "found " + InfluenceCellText(Map, Record.Position) + " at (" + SandboxTrace::FormatNumber(Record.Position.X) + ", " + SandboxTrace::FormatNumber(Record.Position.Y) + "), value " + SandboxTrace::FormatNumber(Record.Value) + WhereKept(Search);
	}

	/**
	 * The records of one map's frame by what a search was given, in the order they were kept, so
	 * that a search whose centre has not moved since finds its own at once: a crowd's thousands of
	 * searches would otherwise each walk all the others' records.
	 */
	class FRecordIndex
	{
	public:
		explicit FRecordIndex(const AZRTestRecordingInfluenceMap& Map)
		{
			for (const FZRTestMapSearchRecord& Record : Map.GetSearches())
			{
				ByCall[KeyOf(Record.Call.Search, Record.Call.Radius, Record.Call.Center)].push_back(&Record);
			}
		}

		/** The first record given exactly this, not taken yet; null when there is none. */
		const FZRTestMapSearchRecord* FindExact(EZRTestMapSearch Kind, int32 Radius, const FVector& Center, const std::unordered_set<const FZRTestMapSearchRecord*>& Taken) const
		{
			const auto It = ByCall.find(KeyOf(Kind, Radius, Center));
			if (It == ByCall.end())
			{
				return nullptr;
			}
			const auto Untaken = std::find_if(It->second.begin(), It->second.end(), [&Taken](const FZRTestMapSearchRecord* Record)
			                                  { return Taken.count(Record) == 0; });
			return Untaken == It->second.end() ? nullptr : *Untaken;
		}

	private:
		static std::string KeyOf(EZRTestMapSearch Kind, int32 Radius, const FVector& Center)
		{
			std::string Key(sizeof(Kind) + sizeof(Radius) + 3 * sizeof(double), '\0');
			char* Out = Key.data();
			for (const auto& [Data, Size] : {std::pair<const void*, size_t>{&Kind, sizeof(Kind)}, {&Radius, sizeof(Radius)}, {&Center.X, sizeof(double)}, {&Center.Y, sizeof(double)}, {&Center.Z, sizeof(double)}})
			{
				std::memcpy(Out, Data, Size);
				Out += Size;
			}
			return Key;
		}

		std::unordered_map<std::string, std::vector<const FZRTestMapSearchRecord*>> ByCall;
	};

	/** The record of Search's own search among those its map kept: same kind and radius, centre nearest to its own. */
	const FZRTestMapSearchRecord* TakeRecord(const FSandboxInfluenceSearch& Search, const AZRTestRecordingInfluenceMap& Map, const FRecordIndex& Index, std::unordered_set<const FZRTestMapSearchRecord*>& Taken)
	{
		const std::optional<FVector> Center = CenterOf(Search);
		const EZRTestMapSearch Kind = KindOf(*Search.Consideration);
		const int32 Radius = Search.Consideration->SearchRadius;
		// A centre the search saw exactly is the nearest there is, and the first of equals, as below.
		const FZRTestMapSearchRecord* Best = Center ? Index.FindExact(Kind, Radius, *Center, Taken) : nullptr;
		if (!Best)
		{
			double BestDistance = std::numeric_limits<double>::max();
			for (const FZRTestMapSearchRecord& Record : Map.GetSearches())
			{
				if (Record.Call.Search != Kind || Record.Call.Radius != Radius || Taken.count(&Record) > 0)
				{
					continue;
				}
				const double Distance = Center ? FVector::Dist(*Center, Record.Call.Center) : 0.0;
				if (!Best || Distance < BestDistance)
				{
					Best = &Record;
					BestDistance = Distance;
				}
			}
		}
		if (Best)
		{
			Taken.insert(Best);
		}
		return Best;
	}
}

std::string InfluenceCellText(const AZRInfluenceMap& Map, const FVector& Location)
{
	int32 X = 0;
	int32 Y = 0;
	if (!Map.GetCellAtWorldPosition(Location, X, Y))
	{
		return "off the map";
	}
	return "cell (" + std::to_string(X) + ", " + std::to_string(Y) + ")";
}

void ReadInfluenceFindings(std::vector<FSandboxInfluenceSearch>& Searches, const FSandboxScenario& Scenario)
{
	const UZRInfluenceMapsSubsystem* Subsystem = UZRInfluenceMapsSubsystem::Get(Scenario.GetWorld());
	std::unordered_set<const FZRTestMapSearchRecord*> Taken;
	std::unordered_map<const AZRTestRecordingInfluenceMap*, FRecordIndex> Indices;
	for (FSandboxInfluenceSearch& Search : Searches)
	{
		AZRInfluenceMap* Map = Subsystem ? Subsystem->GetMap(Search.Consideration->MapName) : nullptr;
		const AZRTestRecordingInfluenceMap* Recording = Cast<AZRTestRecordingInfluenceMap>(Map);
		const FZRTestMapSearchRecord* Record = nullptr;
		if (Recording)
		{
			const FRecordIndex& Index = Indices.try_emplace(Recording, *Recording).first->second;
			Record = TakeRecord(Search, *Recording, Index, Taken);
		}
		const std::string Center = CenterKeyProblem(Search);
		// A key that holds no location sends the search to the end of the world; what it met there says nothing.
		Search.Finding = !Record ? NothingSearched(Search, Map) : Center.empty() ? DescribeRecord(Search, *Map, *Record)
		                                                                         : "searched around no location: " + Center;
		Search.bFoundThisFrame = Record && Record->bFound && ScoreOf(Search) > 0.0f;
		if (Search.bFoundThisFrame)
		{
			Search.Found.push_back(Record->Position);
		}
	}
}

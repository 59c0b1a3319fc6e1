#include "InfluenceSearches.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Actor.h"
#include "SandboxBlackboardKeys.h"
#include "SandboxDescriptions.h"
#include "SandboxScenario.h"
#include "SandboxTrace.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "ZRBrainComponent.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRInfluenceMapsSubsystem.h"
#include "ZRRecordingInfluenceMap.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
	/** The search the consideration's settings make the map run. */
	EZRMapSearch KindOf(const UZRInfluenceMapConsideration& Consideration)
	{
		const bool bInterest = Consideration.bUseInterestSearch;
		switch (Consideration.SearchMode)
		{
			case EZRInfluenceMapSearchMode::FirstMatch:
				return bInterest ? EZRMapSearch::MatchWithInterest : EZRMapSearch::Match;
			case EZRInfluenceMapSearchMode::HighestValue:
				return bInterest ? EZRMapSearch::HighestWithInterest : EZRMapSearch::Highest;
			default:
				return bInterest ? EZRMapSearch::LowestWithInterest : EZRMapSearch::Lowest;
		}
	}

	bool IsFirstMatch(EZRMapSearch Kind)
	{
		return Kind == EZRMapSearch::Match || Kind == EZRMapSearch::MatchWithInterest;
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

	std::string DescribeRecord(const FSandboxInfluenceSearch& Search, const AZRInfluenceMap& Map, const FZRMapSearchRecord& Record)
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

	const AZRInfluenceMap* MapOf(const FSandboxInfluenceSearch& Search, const UZRInfluenceMapsSubsystem* Subsystem)
	{
		return Subsystem ? Subsystem->GetMap(Search.Consideration->MapName) : nullptr;
	}

	/** A search's call as the map kept it, bit for bit: a centre the search saw exactly. */
	struct FCallKey
	{
		EZRMapSearch Kind = EZRMapSearch::Match;
		int32 Radius = 0;
		uint64 X = 0;
		uint64 Y = 0;
		uint64 Z = 0;

		FCallKey(EZRMapSearch InKind, int32 InRadius, const FVector& Center)
		    : Kind(InKind)
		    , Radius(InRadius)
		    , X(std::bit_cast<uint64>(Center.X))
		    , Y(std::bit_cast<uint64>(Center.Y))
		    , Z(std::bit_cast<uint64>(Center.Z))
		{
		}

		bool operator==(const FCallKey& Other) const = default;
	};

	struct FCallKeyHash
	{
		size_t operator()(const FCallKey& Key) const
		{
			size_t Hash = std::hash<uint64>()(Key.X);
			for (const uint64 Part : {Key.Y, Key.Z, static_cast<uint64>(Key.Kind) << 32 | static_cast<uint32>(Key.Radius)})
			{
				Hash = Hash * 1000003u ^ std::hash<uint64>()(Part);
			}
			return Hash;
		}
	};

	/**
	 * Hands out the records of one map's frame, each once. The brains score in the order they
	 * searched, so a search's record is most often the first one not taken yet; any other is found
	 * by what the search was given, through an index made the first time it is needed: a crowd's
	 * thousands of searches would otherwise each walk all the others' records.
	 */
	class FRecordMatcher
	{
	public:
		explicit FRecordMatcher(const AZRRecordingInfluenceMap& Map)
		    : Records(Map.GetSearches())
		    , Taken(static_cast<size_t>(Records.Num()), false)
		{
		}

		/** Same kind and radius, centre nearest to Center (the first of equals); null when none is left. */
		const FZRMapSearchRecord* Take(EZRMapSearch Kind, int32 Radius, const std::optional<FVector>& Center)
		{
			// A centre the search saw exactly is the nearest there is, and the first of equals, as below.
			int32 Best = Center ? FindExact(FCallKey(Kind, Radius, *Center)) : INDEX_NONE;
			if (Best == INDEX_NONE)
			{
				Best = FindNearest(Kind, Radius, Center);
			}
			if (Best == INDEX_NONE)
			{
				return nullptr;
			}
			Taken[static_cast<size_t>(Best)] = true;
			while (FirstUntaken < Records.Num() && Taken[static_cast<size_t>(FirstUntaken)])
			{
				++FirstUntaken;
			}
			return &Records[Best];
		}

	private:
		static FCallKey KeyOf(const FZRMapSearchRecord& Record)
		{
			return FCallKey(Record.Call.Search, Record.Call.Radius, Record.Call.Center);
		}

		/** The first record not taken that was given exactly this; INDEX_NONE when there is none. */
		int32 FindExact(const FCallKey& Key)
		{
			// Every record before the first untaken one is taken, so this one is the first of its call.
			if (FirstUntaken < Records.Num() && KeyOf(Records[FirstUntaken]) == Key)
			{
				return FirstUntaken;
			}
			if (ByCall.empty())
			{
				for (int32 Index = 0; Index < Records.Num(); ++Index)
				{
					ByCall[KeyOf(Records[Index])].push_back(Index);
				}
			}
			const auto It = ByCall.find(Key);
			if (It == ByCall.end())
			{
				return INDEX_NONE;
			}
			const auto Untaken = std::find_if(It->second.begin(), It->second.end(), [this](int32 Index)
			                                  { return !Taken[static_cast<size_t>(Index)]; });
			return Untaken == It->second.end() ? INDEX_NONE : *Untaken;
		}

		int32 FindNearest(EZRMapSearch Kind, int32 Radius, const std::optional<FVector>& Center) const
		{
			int32 Best = INDEX_NONE;
			double BestDistance = std::numeric_limits<double>::max();
			for (int32 Index = FirstUntaken; Index < Records.Num(); ++Index)
			{
				const FZRMapSearchRecord& Record = Records[Index];
				if (Record.Call.Search != Kind || Record.Call.Radius != Radius || Taken[static_cast<size_t>(Index)])
				{
					continue;
				}
				const double Distance = Center ? FVector::Dist(*Center, Record.Call.Center) : 0.0;
				if (Best == INDEX_NONE || Distance < BestDistance)
				{
					Best = Index;
					BestDistance = Distance;
				}
			}
			return Best;
		}

		const TArray<FZRMapSearchRecord>& Records;
		std::vector<bool> Taken;
		int32 FirstUntaken = 0;
		std::unordered_map<FCallKey, std::vector<int32>, FCallKeyHash> ByCall;
	};
}

const AZRInfluenceMap* SearchedInfluenceMap(const FSandboxInfluenceSearch& Search, const FSandboxScenario& Scenario)
{
	return MapOf(Search, UZRInfluenceMapsSubsystem::Get(Scenario.GetWorld()));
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
	std::unordered_map<const AZRRecordingInfluenceMap*, FRecordMatcher> Matchers;
	for (FSandboxInfluenceSearch& Search : Searches)
	{
		const AZRRecordingInfluenceMap* Recording = Cast<AZRRecordingInfluenceMap>(MapOf(Search, Subsystem));
		const FZRMapSearchRecord* Record = nullptr;
		if (Recording)
		{
			FRecordMatcher& Matcher = Matchers.try_emplace(Recording, *Recording).first->second;
			Record = Matcher.Take(KindOf(*Search.Consideration), Search.Consideration->SearchRadius, CenterOf(Search));
		}
		Search.Record = Record ? std::optional<FZRMapSearchRecord>(*Record) : std::nullopt;
		Search.bFoundThisFrame = Record && Record->bFound && ScoreOf(Search) > 0.0f;
		if (Search.bFoundThisFrame)
		{
			Search.Found.push_back(Record->Position);
		}
	}
}

std::string DescribeInfluenceFinding(const FSandboxInfluenceSearch& Search, const FSandboxScenario& Scenario)
{
	SandboxDescriptions::CountOne();
	const AZRInfluenceMap* Map = SearchedInfluenceMap(Search, Scenario);
	if (!Search.Record || !Map)
	{
		return NothingSearched(Search, Map);
	}
	// A key that holds no location sends the search to the end of the world; what it met there says nothing.
	const std::string Center = CenterKeyProblem(Search);
	return Center.empty() ? DescribeRecord(Search, *Map, *Search.Record) : "searched around no location: " + Center;
}

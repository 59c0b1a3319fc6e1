// The influence-map consideration beside the calls it makes: the map by name, the actor's location
// and the map search.

#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRInfluenceMapsSubsystem.h"
#include "ZRPlaceholderAction.h"
#include "ZRTestWorld.h"

namespace
{
	// The map, the consideration and the bare query share this name, so both sides look up the
	// same map.
	const FName MapName("Threat");
	constexpr int32 SearchRadius = 10;
	// Above the highest cell, 39 + 39 = 78, so every cell meets the less-than-or-equal condition.
	constexpr float SearchValue = 100.0f;

	/** A 40x40 map with a gradient, searched around an actor in its middle. */
	struct FMapScene
	{
		explicit FMapScene(EZRInfluenceMapSearchMode SearchMode)
		{
			AZRInfluenceMap* Map = TestWorld.Spawn<AZRInfluenceMap>(FVector(-2000.0, -2000.0, 0.0));
			Map->MapName = MapName;
			Map->InitializeGrid(40, 40, 100.0f);
			for (int32 Y = 0; Y < 40; ++Y)
			{
				for (int32 X = 0; X < 40; ++X)
				{
					Map->SetValue(X, Y, static_cast<float>(X + Y));
				}
			}
			AActor* Actor = TestWorld.SpawnActor(FVector(50.0, 50.0, 0.0));
			UZRBrainComponent* Brain = TestWorld.AddBrain(Actor);
			Consideration = Brain->AddConsideration<UZRInfluenceMapConsideration>(Brain->AddAction<UZRPlaceholderAction>());
			Consideration->MapName = MapName;
			Consideration->SearchRadius = SearchRadius;
			Consideration->SearchMode = SearchMode;
			Consideration->SearchCondition = ESearchCondition::LessThanOrEqualTo;
			Consideration->SearchValue = SearchValue;
			TestWorld.BeginPlay();
			Subsystem = UZRInfluenceMapsSubsystem::Get(TestWorld.GetWorld());
			WeakActor = Actor;
		}

		FZRTestWorld TestWorld;
		UZRInfluenceMapConsideration* Consideration = nullptr;
		UZRInfluenceMapsSubsystem* Subsystem = nullptr;
		TWeakObjectPtr<AActor> WeakActor;
	};

	/** What the consideration does before it searches: the map found by name, the actor's location. */
	AZRInfluenceMap* FindMapAndCenter(const FMapScene& Scene, FVector& OutCenter)
	{
		AZRInfluenceMap* Map = IsValid(Scene.Subsystem) ? Scene.Subsystem->GetMap(MapName) : nullptr;
		const AActor* Actor = Scene.WeakActor.Get();
		if (!IsValid(Map) || !IsValid(Actor))
		{
			// The center is left unwritten here, so callers may read it only when a map is
			// returned.
			return nullptr;
		}
		OutCenter = Actor->GetActorLocation();
		return Map;
	}

	/** A lambda, as every case's call is, so that the loop inlines it as it does the bare query. */
	const auto Score = [](FMapScene& Scene)
	{ benchmark::DoNotOptimize(Scene.Consideration->GetValue(nullptr)); };
}

namespace ZRBenchmarks
{
	void AddInfluenceMapScores()
	{
		// The ratios the module had over the searches as they first stood, and the module's own bound every score has.
		AddComparison(
		    "Scores", "influence-map score, lowest value", "bare query: GetMap, GetActorLocation, SearchForLowestValue...", FGoal{1.007, 50.0, true},
		    []()
		    { return std::make_unique<FMapScene>(EZRInfluenceMapSearchMode::LowestValue); },
		    Score,
		    [](FMapScene& Scene)
		    {
			    FVector Center;
			    FVector Found;
			    if (AZRInfluenceMap* Map = FindMapAndCenter(Scene, Center))
			    {
				    benchmark::DoNotOptimize(Map->SearchForLowestValueClosestToPointReturningWorldPosition(Center, SearchRadius, Center, Found));
			    }
		    });

		AddComparison(
		    "Scores", "influence-map score, first match", "bare query: GetMap, GetActorLocation, SearchReturningWorldPosition", FGoal{1.058, 50.0, true},
		    []()
		    { return std::make_unique<FMapScene>(EZRInfluenceMapSearchMode::FirstMatch); },
		    Score,
		    [](FMapScene& Scene)
		    {
			    FVector Center;
			    FVector Found;
			    if (AZRInfluenceMap* Map = FindMapAndCenter(Scene, Center))
			    {
				    benchmark::DoNotOptimize(Map->SearchReturningWorldPosition(SearchValue, ESearchCondition::LessThanOrEqualTo, Center, SearchRadius, Found));
			    }
		    });
	}
}

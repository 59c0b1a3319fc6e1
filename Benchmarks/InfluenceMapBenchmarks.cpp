// The influence-map consideration beside the bare map search it wraps.

#include "ZRBenchmarkSuites.h"
#include "ZRBenchmarkTable.h"
#include "ZRInfluenceMap.h"
#include "ZRInfluenceMapConsideration.h"
#include "ZRTestAction.h"
#include "ZRTestWorld.h"

namespace
{
	const FName MapName("Threat");
	constexpr int32 SearchRadius = 10;
	constexpr float SearchValue = 100.0f;

	/** A 40x40 map with a gradient, searched around an actor in its middle. */
	struct FMapScene
	{
		explicit FMapScene(EZRInfluenceMapSearchMode SearchMode)
		{
			Map = TestWorld.Spawn<AZRInfluenceMap>(FVector(-2000.0, -2000.0, 0.0));
			Map->MapName = MapName;
			Map->InitializeGrid(40, 40, 100.0f);
			for (int32 Y = 0; Y < 40; ++Y)
			{
				for (int32 X = 0; X < 40; ++X)
				{
					Map->SetValue(X, Y, static_cast<float>(X + Y));
				}
			}
			Actor = TestWorld.SpawnActor(FVector(50.0, 50.0, 0.0));
			UZRBrainComponent* Brain = TestWorld.AddBrain(Actor);
			Consideration = Brain->AddConsideration<UZRInfluenceMapConsideration>(Brain->AddAction<UZRTestAction>());
			Consideration->MapName = MapName;
			Consideration->SearchRadius = SearchRadius;
			Consideration->SearchMode = SearchMode;
			Consideration->SearchCondition = ESearchCondition::LessThanOrEqualTo;
			Consideration->SearchValue = SearchValue;
			TestWorld.BeginPlay();
			Center = Actor->GetActorLocation();
		}

		FZRTestWorld TestWorld;
		AZRInfluenceMap* Map = nullptr;
		AActor* Actor = nullptr;
		UZRInfluenceMapConsideration* Consideration = nullptr;
		FVector Center;
	};

	void Score(FMapScene& Scene)
	{
		benchmark::DoNotOptimize(Scene.Consideration->GetValue(nullptr));
	}
}

namespace ZRBenchmarks
{
	void AddInfluenceMapScores()
	{
		// The ratios the module had over the searches as they first stood.
		AddComparison(
		    "Scores", "influence-map score, lowest value", "bare query: SearchForLowestValueClosestToPoint...", FGoal{1.007, 0.0, true},
		    []()
		    { return std::make_unique<FMapScene>(EZRInfluenceMapSearchMode::LowestValue); },
		    Score,
		    [](FMapScene& Scene)
		    {
			    FVector Found;
			    benchmark::DoNotOptimize(Scene.Map->SearchForLowestValueClosestToPointReturningWorldPosition(Scene.Center, SearchRadius, Scene.Center, Found));
		    });

		AddComparison(
		    "Scores", "influence-map score, first match", "bare query: SearchReturningWorldPosition", FGoal{1.058, 0.0, true},
		    []()
		    { return std::make_unique<FMapScene>(EZRInfluenceMapSearchMode::FirstMatch); },
		    Score,
		    [](FMapScene& Scene)
		    {
			    FVector Found;
			    benchmark::DoNotOptimize(Scene.Map->SearchReturningWorldPosition(SearchValue, ESearchCondition::LessThanOrEqualTo, Scene.Center, SearchRadius, Found));
		    });
	}
}

// Pawns possessed by AI controllers, and the navigation they walk on. An actor of a Pawn class gets
// an AI controller at load, as a placed pawn that AI possesses does, so its brain runs on the
// controller with the pawn as the controlled actor; "pawn" sets the cylinder and the speed that
// stand in for a character's capsule and movement. The trace prints where each pawn stands, what
// its path following is doing and the state of each gameplay task made for its controller; the
// picture (--svg) draws the navigation bounds, the blocked areas and the path of every move.

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameplayBehaviorTaskEnds.h"
#include "GameplayTask.h"
#include "Navigation/HostNavigationSubsystem.h"
#include "Navigation/PathFollowingComponent.h"
#include "PawnsLint.h"
#include "SandboxFeatureList.h"
#include "SandboxJson.h"
#include "SandboxLint.h"
#include "SandboxPicture.h"
#include "SandboxScenario.h"
#include "SandboxSvg.h"
#include "SandboxText.h"
#include "SandboxTrace.h"
#include "SmartObjectSubsystem.h"
#include "Templates/Casts.h"
#include "ZRSandboxAIController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
	constexpr FSandboxKey Keys[] = {
	    {ESandboxKeyLevel::Root, "navigation", R"({"bounds": [{"min": [-1000, -1000, 0], "max": [1000, 1000, 200]}], "blocked": [{"min": [200, -100, 0], "max": [300, 100, 100]}]})",
	     "Walkable floor at each bounds' lower height (at most 10000 bounds and 4 million cells of 25 cm in all, within 536870 km), and places that block paths (at most 10000, widened by the agent radius, 34); without bounds nothing is on navigation."},
	    {ESandboxKeyLevel::Actor, "pawn", R"({"speed": 600, "halfHeight": 88, "radius": 34})",
	     "For an actor of a Pawn class, which an AI controller possesses: its walking speed (cm/s) and collision cylinder; its location is its root, halfHeight above the floor."},
	};

	/**
	 * The navigation grid keeps a cell every 25 cm only where bounds lie, and a search may walk them
	 * all: 4 million cells are 25 ha, a village of 100,000 at crowd.json's density.
	 */
	constexpr double MaxNavigationCells = 4.0e6;
	/** Bounds and blocked areas each: building the grid costs each blocked area the floor's blocks it reaches. */
	constexpr int64 MaxNavigationAreas = 10000;
	/** The grid numbers its cells in 32 bits across the box around every bounds: 536 km a side. */
	constexpr double MaxNavigationSpan = 2147483647.0 * 25.0;
	constexpr double MaxPawnMeasure = 1.0e6;
	constexpr double PathDash = 20.0;

	/** A move of a pawn's path following, and the path it was given. */
	struct FMove
	{
		FAIRequestID RequestId = FAIRequestID::InvalidRequest;
		TArray<FVector> Points;
		bool bPartial = false;
	};

	struct FPawnRecord
	{
		std::string Name;
		APawn* Pawn = nullptr;
		/** Keeps every task made for it, ended ones too, so the trace can tell how each ends. */
		AZRSandboxAIController* Controller = nullptr;
		UPathFollowingComponent* PathFollowing = nullptr;
		std::vector<FMove> Moves;
		/** How moves ended in the frame under way, as their results tell. */
		std::vector<const char*> EndedThisFrame;
		/** How moves ended in the frame just played, for its line. */
		std::vector<const char*> EndedLastFrame;
		/** Per task of the controller: shown as finished already, so the trace leaves it out from then on. */
		std::vector<bool> TaskShownFinished;
		/** The tasks the frame just played shows. */
		std::vector<const UGameplayTask*> ShownTasks;
	};

	const char* TaskStateName(EGameplayTaskState State)
	{
		switch (State)
		{
			case EGameplayTaskState::Uninitialized:
				return "Uninitialized";
			case EGameplayTaskState::AwaitingActivation:
				return "AwaitingActivation";
			case EGameplayTaskState::Paused:
				return "Paused";
			case EGameplayTaskState::Active:
				return "Active";
			case EGameplayTaskState::Finished:
				break;
		}
		return "Finished";
	}

	std::string VectorText(const FVector& Vector)
	{
		return "(" + SandboxTrace::FormatNumber(Vector.X) + ", " + SandboxTrace::FormatNumber(Vector.Y) + ", " + SandboxTrace::FormatNumber(Vector.Z) + ")";
	}

	const char* ResultText(const FPathFollowingResult& Result, bool bPartial)
	{
		if (Result.IsSuccess())
		{
			return Result.HasFlag(FPathFollowingResultFlags::AlreadyAtGoal) ? "move ended: already at its goal" : bPartial ? "move ended: as near as it gets (partial path)"
			                                                                                                               : "move ended: reached its goal";
		}
		if (Result.HasFlag(FPathFollowingResultFlags::NewRequest))
		{
			return "move ended: replaced by a new move";
		}
		if (Result.HasFlag(FPathFollowingResultFlags::OwnerFinished))
		{
			return "move ended: its pawn or controller is gone";
		}
		return "move ended: aborted";
	}

	double RequireMeasure(const FSandboxJson& Value, bool bAllowZero)
	{
		const double Measure = Value.RequireNumber();
		if (!(bAllowZero ? Measure >= 0.0 : Measure > 0.0) || Measure > MaxPawnMeasure)
		{
			Value.Fail(std::string("expected a number ") + (bAllowZero ? "from 0" : "above 0") + " to 1000000, found " + Value.GetValue().dump());
		}
		return Measure;
	}

	FHostNavigationArea RequireArea(const FSandboxJson& AreaJson)
	{
		AreaJson.RequireObject().AllowOnly({"min", "max"});
		const FVector Min = AreaJson.Require("min").RequireVector(3);
		const FSandboxJson MaxJson = AreaJson.Require("max");
		const FVector Max = MaxJson.RequireVector(3);
		if (Max.X <= Min.X || Max.Y <= Min.Y || Max.Z < Min.Z)
		{
			MaxJson.Fail("the box's max must lie beyond its min in x and in y, and not below it");
		}
		return FHostNavigationArea{Min, Max};
	}

	std::vector<FHostNavigationArea> RequireAreas(const std::optional<FSandboxJson>& List)
	{
		std::vector<FHostNavigationArea> Areas;
		if (List)
		{
			const std::vector<FSandboxJson> Items = List->Items();
			if (static_cast<int64>(Items.size()) > MaxNavigationAreas)
			{
				List->Fail("holds " + SandboxText::WithThousands(static_cast<long long>(Items.size())) + " areas; at most " + SandboxText::WithThousands(MaxNavigationAreas) + ": join neighbouring areas into larger ones");
			}
			for (const FSandboxJson& AreaJson : Items)
			{
				Areas.push_back(RequireArea(AreaJson));
			}
		}
		return Areas;
	}

	/** Each bounds counts its own cells, those under another bounds too: a bound on the cells the grid keeps. */
	void RequireGridWithinBudget(const std::vector<FHostNavigationArea>& Bounds, const FSandboxJson& Place)
	{
		const double CellSize = UHostNavigationSubsystem::GetCellSize();
		double Cells = 0.0;
		// The box around every bounds, which the grid numbers its cells in.
		FHostNavigationArea Box = Bounds.empty() ? FHostNavigationArea() : Bounds.front();
		for (const FHostNavigationArea& Area : Bounds)
		{
			Cells += std::ceil((Area.Max.X - Area.Min.X) / CellSize) * std::ceil((Area.Max.Y - Area.Min.Y) / CellSize);
			Box.Min = FVector(std::min(Box.Min.X, Area.Min.X), std::min(Box.Min.Y, Area.Min.Y), 0.0);
			Box.Max = FVector(std::max(Box.Max.X, Area.Max.X), std::max(Box.Max.Y, Area.Max.Y), 0.0);
		}
		const double Span = std::max(Box.Max.X - Box.Min.X, Box.Max.Y - Box.Min.Y);
		if (Cells > MaxNavigationCells)
		{
			Place.Fail("the navigation bounds cover " + SandboxTrace::FormatNumber(Cells / 1.0e6) + " million cells of 25 cm; at most 4 million (25 ha of floor): keep bounds to the area the pawns use");
		}
		if (Span > MaxNavigationSpan)
		{
			Place.Fail("the navigation bounds lie " + SandboxText::WithThousands(static_cast<long long>(Span / 100000.0)) + " km apart; the grid reaches at most " + SandboxText::WithThousands(static_cast<long long>(MaxNavigationSpan / 100000.0)) + " km across");
		}
	}

	/** The floor as a dashed outline, so that what lies on it (a map's shading) shows through; a blocked area filled. */
	void DrawArea(const FHostNavigationArea& Area, bool bBlocked, FSandboxSvg& Svg)
	{
		Svg.Include(Area.Min.X, Area.Min.Y);
		Svg.Include(Area.Max.X, Area.Max.Y);
		Svg.Body() << "<rect x=\"" << Area.Min.X << "\" y=\"" << Area.Min.Y << "\" width=\"" << Area.Max.X - Area.Min.X << "\" height=\"" << Area.Max.Y - Area.Min.Y << "\" "
		           << (bBlocked ? "fill=\"#555555\" fill-opacity=\"0.6\"" : "fill=\"none\" stroke-dasharray=\"10\"") << " stroke=\"#555555\" vector-effect=\"non-scaling-stroke\"/>\n";
		Svg.AddLegend(bBlocked ? ESandboxSvgSwatch::Fill : ESandboxSvgSwatch::DashedOutline, "#555555", bBlocked ? "a place that blocks paths" : "navigation floor");
	}

	void DrawMove(const FMove& Move, FSandboxSvg& Svg)
	{
		std::ostream& Out = Svg.Body();
		Out << "<polyline fill=\"none\" stroke=\"#555555\" stroke-dasharray=\"" << PathDash << "\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\" points=\"";
		for (const FVector& Point : Move.Points)
		{
			Svg.Include(Point.X, Point.Y);
			Out << Point.X << ',' << Point.Y << ' ';
		}
		Out << "\"/>\n";
		Svg.AddLegend(ESandboxSvgSwatch::DashedLine, "#555555", "a path given to path following");
	}

	constexpr FSandboxStatementForm Statements[] = {
	    {"within", "of", true, R"({"atEnd": true, "actor": "Sheep", "within": 150, "of": [900, 50]})", "The actor stands within that distance across (x and y) of a location [x, y] or of another actor, by name."},
	};

	/** "within": 150, "of": a place or an actor, measured across: a pawn's root stands above the floor its goal lies on. */
	class FWithinStatement final : public ISandboxStatement
	{
	public:
		FWithinStatement(const FSandboxActor& InActor, double InDistance, const AActor* InOther, std::string InOtherName, const FVector& InPlace)
		    : ActorName(InActor.Name)
		    , Actor(InActor.Actor)
		    , Distance(InDistance)
		    , Other(InOther)
		    , OtherName(std::move(InOtherName))
		    , Place(InPlace)
		{
		}

		bool Holds(const FSandboxScenario& /*Scenario*/) const override { return IsValid(Actor) && (!Other || IsValid(Other)) && Across() <= Distance; }
		std::string Expected() const override { return ActorName + " to be within " + SandboxTrace::FormatNumber(Distance) + " of " + (Other ? OtherName : VectorText(FVector(Place.X, Place.Y, 0.0))); }
		std::string Seen(const FSandboxScenario& /*Scenario*/) const override
		{
			if (!IsValid(Actor) || (Other && !IsValid(Other)))
			{
				return "an actor of it is gone";
			}
			return "it stands at " + VectorText(Actor->GetActorLocation()) + ", " + SandboxTrace::FormatNumber(Across()) + " away";
		}

	private:
		double Across() const { return FVector::Dist2D(Actor->GetActorLocation(), Other ? Other->GetActorLocation() : Place); }

		std::string ActorName;
		const AActor* Actor;
		double Distance;
		const AActor* Other;
		std::string OtherName;
		FVector Place;
	};

	class FPawnsFeature final : public ISandboxFeature
	{
	public:
		const char* GetName() const override { return "pawns and navigation"; }
		std::span<const FSandboxKey> GetKeys() const override { return Keys; }
		std::span<const FSandboxStatementForm> GetStatements() const override { return Statements; }

		std::unique_ptr<ISandboxStatement> ParseStatement(const FSandboxJson& Entry, const FSandboxActor* Actor, const FSandboxScenario& Scenario) const override
		{
			const FSandboxJson DistanceJson = Entry.Require("within");
			const double Distance = DistanceJson.RequireNumber();
			if (Distance < 0.0)
			{
				DistanceJson.Fail("expected a distance of 0 or more, found " + DistanceJson.GetValue().dump());
			}
			const FSandboxJson Of = Entry.Require("of");
			if (Of.GetValue().is_string())
			{
				return std::make_unique<FWithinStatement>(*Actor, Distance, Scenario.RequireActor(Of), Of.RequireString(), FVector::ZeroVector);
			}
			return std::make_unique<FWithinStatement>(*Actor, Distance, nullptr, std::string(), Of.RequireVector(2));
		}

		void LoadWorld(const FSandboxJson& Root, FSandboxScenario& Scenario) override
		{
			const std::optional<FSandboxJson> Navigation = Root.Find("navigation");
			if (!Navigation)
			{
				return;
			}
			Navigation->RequireObject().AllowOnly({"bounds", "blocked"});
			const std::optional<FSandboxJson> BoundsJson = Navigation->Find("bounds");
			Bounds = RequireAreas(BoundsJson);
			if (BoundsJson)
			{
				RequireGridWithinBudget(Bounds, *BoundsJson);
			}
			Blocked = RequireAreas(Navigation->Find("blocked"));
			UHostNavigationSubsystem* Subsystem = Scenario.GetWorld()->GetSubsystem<UHostNavigationSubsystem>();
			for (const FHostNavigationArea& Area : Bounds)
			{
				Subsystem->AddNavigationBounds(Area.Min, Area.Max);
			}
			for (const FHostNavigationArea& Area : Blocked)
			{
				Subsystem->AddBlockedArea(Area.Min, Area.Max);
			}
		}

		void LoadActor(const FSandboxJson& ActorJson, const FSandboxActor& Actor, FSandboxScenario& Scenario) override
		{
			APawn* Pawn = Cast<APawn>(Actor.Actor);
			const std::optional<FSandboxJson> PawnJson = ActorJson.Find("pawn");
			if (PawnJson && !Pawn)
			{
				PawnJson->Fail("actor '" + Actor.Name + "' is a " + Actor.Actor->GetClass()->GetName().ToStdString() + "; a \"pawn\" needs \"class\": \"Pawn\" or a subclass of it");
			}
			if (!Pawn)
			{
				return;
			}
			if (PawnJson)
			{
				LoadPawnSettings(*PawnJson, *Pawn);
			}
			AZRSandboxAIController* Controller = Scenario.GetWorld()->SpawnActor<AZRSandboxAIController>(AZRSandboxAIController::StaticClass(), Pawn->GetActorLocation(), FRotator::ZeroRotator);
			Controller->Possess(Pawn);
			FPawnRecord& Record = *Records.emplace_back(std::make_unique<FPawnRecord>());
			Record.Name = Actor.Name;
			Record.Pawn = Pawn;
			Record.Controller = Controller;
			Record.PathFollowing = Controller->GetPathFollowingComponent();
			ListenToMoves(Record);
		}

		void StepAfterTick(FSandboxScenario& /*Scenario*/) override
		{
			for (const std::unique_ptr<FPawnRecord>& Record : Records)
			{
				RecordMove(*Record);
				std::swap(Record->EndedLastFrame, Record->EndedThisFrame);
				Record->EndedThisFrame.clear();
				RecordTasks(*Record);
			}
		}

		void Lint(const FSandboxScenario& /*Scenario*/, FSandboxLint& Lint) const override
		{
			LintPawnMoves(!Bounds.empty(), Lint);
		}

		void PrintFrame(const FSandboxScenario& Scenario, std::ostream& Out) const override
		{
			for (const std::unique_ptr<FPawnRecord>& Record : Records)
			{
				if (!Scenario.IsTraced(Record->Name))
				{
					continue;
				}
				Out << "  " << Record->Name << " pawn: " << PawnText(*Record) << "\n";
				for (const UGameplayTask* Task : Record->ShownTasks)
				{
					Out << "  " << Record->Name << " task " << Task->GetClass()->GetName().ToStdString() << ": " << TaskText(*Task, Scenario) << "\n";
				}
			}
		}

		void DrawSvg(const FSandboxScenario& /*Scenario*/, FSandboxSvg& Svg) const override
		{
			for (const FHostNavigationArea& Area : Bounds)
			{
				DrawArea(Area, false, Svg);
			}
			for (const FHostNavigationArea& Area : Blocked)
			{
				DrawArea(Area, true, Svg);
			}
			for (const std::unique_ptr<FPawnRecord>& Record : Records)
			{
				for (const FMove& Move : Record->Moves)
				{
					DrawMove(Move, Svg);
				}
			}
		}

		void RecordFrame(const FSandboxScenario& /*Scenario*/, ISandboxPicture& Picture) const override
		{
			RecordAreas("floor", Bounds, Picture);
			RecordAreas("blocked", Blocked, Picture);
		}

	private:
		static void RecordAreas(const std::string& Kind, const std::vector<FHostNavigationArea>& Areas, ISandboxPicture& Picture)
		{
			for (size_t Index = 0; Index < Areas.size(); ++Index)
			{
				Picture.AddArea({Kind + "/" + std::to_string(Index), Kind, Areas[Index].Min, Areas[Index].Max});
			}
		}

		static void LoadPawnSettings(const FSandboxJson& PawnJson, APawn& Pawn)
		{
			PawnJson.RequireObject().AllowOnly({"speed", "halfHeight", "radius"});
			if (const std::optional<FSandboxJson> Speed = PawnJson.Find("speed"))
			{
				if (Speed->GetValue().is_number() && Speed->RequireNumber() == 0.0)
				{
					Speed->Fail("a pawn of speed 0 never moves: every walk it is asked for stays where it starts; expected a number above 0 to 1000000");
				}
				Pawn.SetHostMaxSpeed(static_cast<float>(RequireMeasure(*Speed, false)));
			}
			float Radius = Pawn.GetSimpleCollisionRadius();
			float HalfHeight = Pawn.GetSimpleCollisionHalfHeight();
			if (const std::optional<FSandboxJson> RadiusJson = PawnJson.Find("radius"))
			{
				Radius = static_cast<float>(RequireMeasure(*RadiusJson, true));
			}
			if (const std::optional<FSandboxJson> HalfHeightJson = PawnJson.Find("halfHeight"))
			{
				HalfHeight = static_cast<float>(RequireMeasure(*HalfHeightJson, false));
			}
			Pawn.SetHostCollisionCylinder(Radius, HalfHeight);
		}

		/** Every end of a move, also one inside the frame's tick that the next request replaced. */
		static void ListenToMoves(FPawnRecord& Record)
		{
			Record.PathFollowing->OnRequestFinished.AddLambda([&Record](FAIRequestID RequestId, const FPathFollowingResult& Result)
			                                                  {
				const bool bPartial = !Record.Moves.empty() && Record.Moves.back().RequestId == RequestId && Record.Moves.back().bPartial;
				Record.EndedThisFrame.push_back(ResultText(Result, bPartial)); });
		}

		static void RecordMove(FPawnRecord& Record)
		{
			const UPathFollowingComponent* PathFollowing = Record.PathFollowing;
			if (!IsValid(PathFollowing) || PathFollowing->GetStatus() != EPathFollowingStatus::Moving)
			{
				return;
			}
			const FAIRequestID RequestId = PathFollowing->GetCurrentRequestId();
			if (Record.Moves.empty() || Record.Moves.back().RequestId != RequestId)
			{
				Record.Moves.push_back(FMove{RequestId, PathFollowing->GetHostPath().PathPoints, PathFollowing->HasPartialPath()});
			}
		}

		/** Each task still running, and once more the frame it is seen finished. */
		static void RecordTasks(FPawnRecord& Record)
		{
			Record.ShownTasks.clear();
			if (!IsValid(Record.Controller))
			{
				return;
			}
			const TArray<TObjectPtr<UGameplayTask>>& Tasks = Record.Controller->Tasks;
			Record.TaskShownFinished.resize(static_cast<size_t>(Tasks.Num()), false);
			for (int32 Index = 0; Index < Tasks.Num(); ++Index)
			{
				// An ended task is garbage but stays readable until collected, and the sandbox collects only after play.
				const UGameplayTask* Task = Tasks[Index];
				if (!Task || Record.TaskShownFinished[static_cast<size_t>(Index)])
				{
					continue;
				}
				Record.TaskShownFinished[static_cast<size_t>(Index)] = Task->IsFinished();
				Record.ShownTasks.push_back(Task);
			}
		}

		/** The task's state; for a finished one, how it ended when its class tells. */
		static std::string TaskText(const UGameplayTask& Task, const FSandboxScenario& Scenario)
		{
			const std::string End = Task.IsFinished() ? DescribeGameplayBehaviorTaskEnd(Task, USmartObjectSubsystem::GetCurrent(Scenario.GetWorld())) : std::string();
			return End.empty() ? TaskStateName(Task.GetState()) : std::string(TaskStateName(Task.GetState())) + " (" + End + ")";
		}

		/** Where the pawn stands after the frame and what its path following did, worded only for the trace. */
		static std::string PawnText(const FPawnRecord& Record)
		{
			if (!IsValid(Record.Pawn))
			{
				return "gone";
			}
			std::string Text = "at " + VectorText(Record.Pawn->GetActorLocation()) + ", ";
			const UPathFollowingComponent* PathFollowing = Record.PathFollowing;
			if (!IsValid(PathFollowing) || Record.Pawn->GetController() != PathFollowing->GetOwner())
			{
				return Text + "no AI controller";
			}
			for (const char* Ended : Record.EndedLastFrame)
			{
				Text += std::string(Ended) + ", ";
			}
			if (PathFollowing->GetStatus() != EPathFollowingStatus::Moving)
			{
				return Text + "idle";
			}
			const double ToGo = FVector::Dist2D(Record.Pawn->GetNavAgentLocation(), PathFollowing->GetHostPath().PathPoints.Last());
			return Text + "moving" + (PathFollowing->HasPartialPath() ? " on a partial path" : "") + ", " + SandboxTrace::FormatNumber(ToGo) + " cm from its path's end";
		}

		std::vector<FHostNavigationArea> Bounds;
		std::vector<FHostNavigationArea> Blocked;
		/** Stable addresses: each record's move listener holds one. */
		std::vector<std::unique_ptr<FPawnRecord>> Records;
	};
}

std::unique_ptr<ISandboxFeature> MakePawnsFeature()
{
	return std::make_unique<FPawnsFeature>();
}

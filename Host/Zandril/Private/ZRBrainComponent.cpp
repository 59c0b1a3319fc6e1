/*
 * Chooses and runs one action at a time by scoring every option each tick. TickComponent
 * multiplies the consideration values of each option, picks the best and switches to it if it is
 * not already running. An action leaves by being outscored, by finishing or by the end of play,
 * and all three go through DeactivateAction. Scores and events gather in CurrentFrame until the
 * subsystem calls EndFrame at the end of the world tick, which makes them LastFrame and recycles
 * the buffers of the older record.
 */
#include "ZRBrainComponent.h"

#include "AIController.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Templates/Casts.h"
#include "ZRAction.h"
#include "ZRBrainSubsystem.h"
#include "ZRConsideration.h"

#include <utility>

UZRBrainComponent::UZRBrainComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

// Returns null without a class or if no object could be created. An option added before play waits
// for BeginPlay; one added later begins at once, still without considerations.
UZRAction* UZRBrainComponent::AddAction(TSubclassOf<UZRAction> ActionClass)
{
	UZRAction* Action = ActionClass.Get() ? NewObject<UZRAction>(this, ActionClass.Get()) : nullptr;
	if (!Action)
	{
		return nullptr;
	}
	FZRBrainOption& Option = Options.Emplace_GetRef();
	Option.Action = Action;
	if (HasBegunPlay())
	{
		BeginPlayOption(Option);
	}
	return Action;
}

UZRConsideration* UZRBrainComponent::AddConsideration(UZRAction* Action, TSubclassOf<UZRConsideration> ConsiderationClass)
{
	// Returns null unless the action belongs to this brain, so a consideration never hangs on an
	// action that is not scored.
	FZRBrainOption* Option = Options.FindByPredicate([Action](const FZRBrainOption& Candidate)
	                                                 { return Candidate.Action == Action; });
	UZRConsideration* Consideration = Option && ConsiderationClass.Get() ? NewObject<UZRConsideration>(Action, ConsiderationClass.Get()) : nullptr;
	if (!Consideration)
	{
		return nullptr;
	}
	Option->Considerations.Add(Consideration);
	if (HasBegunPlay())
	{
		Consideration->ControlledActor = GetControlledActor();
		Consideration->OnBeginPlay();
	}
	return Consideration;
}

// On a controller this is the possessed pawn, null while there is none; on any other owner it is
// the owner itself.
AActor* UZRBrainComponent::GetControlledActor() const
{
	AActor* Owner = GetOwner();
	if (const AAIController* Controller = Cast<AAIController>(Owner))
	{
		return Controller->GetPawn();
	}
	return Owner;
}

// The brain may sit on the controller or on its pawn; a pawn without an AI controller gives null.
AAIController* UZRBrainComponent::GetAIController() const
{
	AActor* Owner = GetOwner();
	if (AAIController* Controller = Cast<AAIController>(Owner))
	{
		return Controller;
	}
	const APawn* Pawn = Cast<APawn>(Owner);
	return Pawn ? Cast<AAIController>(Pawn->GetController()) : nullptr;
}

UZRAction* UZRBrainComponent::GetActiveAction() const
{
	return Options.IsValidIndex(ActiveOption) ? Options[ActiveOption].Action.Get() : nullptr;
}

void UZRBrainComponent::BeginPlay()
{
	Super::BeginPlay();
	// The subsystem drives EndFrame, so a brain that is not registered would never close its frame
	// record.
	if (UZRBrainSubsystem* Subsystem = UZRBrainSubsystem::Get(GetWorld()))
	{
		Subsystem->AddBrain(this);
	}
	// Copied: an option's begin play may add options.
	const TArray<FZRBrainOption> Snapshot = Options;
	for (const FZRBrainOption& Option : Snapshot)
	{
		BeginPlayOption(Option);
	}
}

void UZRBrainComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Runs before the component is torn down, so the action still gets its OnDeactivate.
	if (UZRAction* Active = GetActiveAction(); Active && Active->IsActive())
	{
		DeactivateAction(Active, TEXT("end of play"));
	}
	if (UZRBrainSubsystem* Subsystem = UZRBrainSubsystem::Get(GetWorld()))
	{
		Subsystem->RemoveBrain(this);
	}
	Super::EndPlay(EndPlayReason);
}

// Considerations begin before their action, so they are ready when the action's own begin play
// runs.
void UZRBrainComponent::BeginPlayOption(const FZRBrainOption& Option)
{
	AActor* Controlled = GetControlledActor();
	for (UZRConsideration* Consideration : Option.Considerations)
	{
		Consideration->ControlledActor = Controlled;
		Consideration->OnBeginPlay();
	}
	Option.Action->OnBeginPlay();
}

float UZRBrainComponent::ScoreOption(int32 OptionIndex)
{
	// Added once per option in index order, so the entry at an index here belongs to the option at
	// that index.
	TArray<float>& Scores = CurrentFrame.ConsiderationScores.Emplace_GetRef(TakeSpareScores());
	// Values multiply: 0.5 and 0.8 give 0.4, and a single 0 rules the option out. An option
	// without considerations keeps 1.0.
	float Score = 1.0f;
	AActor* Controlled = GetControlledActor();
	for (UZRConsideration* Consideration : Options[OptionIndex].Considerations)
	{
		const float Value = Consideration->GetValue(Controlled);
		Scores.Add(Value);
		Score *= Value;
	}
	return Score;
}

void UZRBrainComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Events since the last frame ended (a Finished from outside the frame) stay in this record.
	CurrentFrame.Frame = FrameCounter;

	for (int32 Index = 0; Index < Options.Num(); ++Index)
	{
		const float Score = ScoreOption(Index);
		CurrentFrame.OptionScores.Add(Score);
		// Only a strictly higher score replaces the choice, so a tie goes to the lower index: 0.6,
		// 0.8, 0.8 picks option 1. Scores of zero or less are never chosen.
		if (Score > 0.0f && (CurrentFrame.ChosenOption == INDEX_NONE || Score > CurrentFrame.OptionScores[CurrentFrame.ChosenOption]))
		{
			CurrentFrame.ChosenOption = Index;
		}
	}

	UZRAction* Active = GetActiveAction();
	const bool bActiveRuns = Active && Active->IsActive();
	// With nothing to choose, a running action simply goes on; if the running one wins again, it
	// is not restarted.
	if (CurrentFrame.ChosenOption == INDEX_NONE || (bActiveRuns && CurrentFrame.ChosenOption == ActiveOption))
	{
		return;
	}
	if (bActiveRuns)
	{
		DeactivateAction(Active, TEXT("switched"));
	}
	ActivateOption(CurrentFrame.ChosenOption);
}

void UZRBrainComponent::ActivateOption(int32 OptionIndex)
{
	UZRAction* Action = Options[OptionIndex].Action;
	ActiveOption = OptionIndex;
	// The state is set and the event recorded before OnActivate, so an action may call Finished
	// from inside it and the events still read in the right order.
	Action->bIsActive = true;
	Action->bFinishRequested = false;
	Record(FZRBrainEvent::EKind::Activated, Action);
	Action->OnActivate();
}

void UZRBrainComponent::NotifyActionFinished(UZRAction* Action)
{
	Record(FZRBrainEvent::EKind::Finished, Action);
	// With any other timing the action stays active with its finish request set, until EndFrame
	// deactivates it.
	if (DeactivationTiming == EZRDeactivationTiming::InsideFinished)
	{
		DeactivateAction(Action, TEXT("finished"));
	}
}

void UZRBrainComponent::DeactivateAction(UZRAction* Action, const TCHAR* Reason)
{
	// Lets an action that has already been deactivated pass through without a second event or
	// OnDeactivate.
	if (!Action->bIsActive)
	{
		return;
	}
	// Cleared before OnDeactivate runs, so a call to Finished from there has no effect.
	Action->bIsActive = false;
	if (GetActiveAction() == Action)
	{
		ActiveOption = INDEX_NONE;
	}
	Record(FZRBrainEvent::EKind::Deactivated, Action, Reason);
	Action->OnDeactivate();
}

void UZRBrainComponent::EndFrame()
{
	// Done before the swap, so that the deactivation is recorded in the frame that is ending.
	if (UZRAction* Active = GetActiveAction(); Active && Active->IsActive() && Active->IsFinishing())
	{
		DeactivateAction(Active, TEXT("finished"));
	}
	// The record of the frame before takes this frame's place, so that its buffers are reused.
	std::swap(LastFrame, CurrentFrame);
	ResetFrameRecord(CurrentFrame);
	++FrameCounter;
}

void UZRBrainComponent::ResetFrameRecord(FZRBrainFrameRecord& Frame)
{
	// Emptied, not freed: a warm brain scores into the same memory every frame.
	for (TArray<float>& Scores : Frame.ConsiderationScores)
	{
		Scores.Reset();
		// Moved out before the outer array is reset, because the reset destroys its elements and
		// would free their memory.
		SpareScores.Add(std::move(Scores));
	}
	Frame.ConsiderationScores.Reset();
	Frame.OptionScores.Reset();
	Frame.Events.Reset();
	Frame.ChosenOption = INDEX_NONE;
	Frame.Frame = 0;
}

// Hands out the most recently stored buffer, already emptied by ResetFrameRecord, or a new array
// when none is left.
TArray<float> UZRBrainComponent::TakeSpareScores()
{
	if (SpareScores.IsEmpty())
	{
		return TArray<float>();
	}
	TArray<float> Scores = std::move(SpareScores.Last());
	SpareScores.RemoveAt(SpareScores.Num() - 1);
	return Scores;
}

void UZRBrainComponent::Record(FZRBrainEvent::EKind Kind, const UZRAction* Action, const TCHAR* Reason)
{
	// Keeps the class name as text, so the event can be printed without the action. The option
	// index is INDEX_NONE if the action is not among the options.
	CurrentFrame.Events.Add(FZRBrainEvent{Kind, FindOption(Action), Action->GetClass()->GetName(), FString(Reason)});
}

int32 UZRBrainComponent::FindOption(const UZRAction* Action) const
{
	return Options.IndexOfByPredicate([Action](const FZRBrainOption& Option)
	                                  { return Option.Action == Action; });
}

FString FZRBrainEvent::ToString() const
{
	switch (Kind)
	{
		case EKind::Activated:
			return FString("activate ") + ActionClassName;
		case EKind::Finished:
			return FString("finished ") + ActionClassName;
		case EKind::Deactivated:
			break;
	}
	// Only deactivations carry a reason, as in "deactivate X (switched)".
	return FString("deactivate ") + ActionClassName + " (" + Reason + ")";
}

#include UE_INLINE_GENERATED_CPP_BY_NAME(ZRBrainComponent)

#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

#include "ZRBrainComponent.generated.h"

class AAIController;
class UZRAction;
class UZRConsideration;

/** When the brain deactivates an action that called Finished. */
UENUM(BlueprintType)
enum class EZRDeactivationTiming : uint8
{
	/** Inside Finished itself, before it returns. */
	InsideFinished,
	/** At the end of the frame in which Finished was called. */
	EndOfFrame,
};

/** An action and the considerations that score it. */
USTRUCT(BlueprintType)
struct ZANDRIL_API FZRBrainOption
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Instanced, Category = "Zandril")
	TObjectPtr<UZRAction> Action;

	UPROPERTY(EditAnywhere, Instanced, Category = "Zandril")
	TArray<TObjectPtr<UZRConsideration>> Considerations;
};

/** Something the brain did to an option's action. */
struct FZRBrainEvent
{
	enum class EKind : uint8
	{
		Activated,
		Finished,
		Deactivated,
	};

	EKind Kind = EKind::Activated;
	int32 Option = INDEX_NONE;
	/** The registered name of the action's class. */
	FString ActionClassName;
	/** Why a deactivation happened: "switched", "finished" or "end of play". */
	FString Reason;

	/** "activate ZRFooAction", "finished ZRFooAction" or "deactivate ZRFooAction (reason)". */
	FString ToString() const;
};

/** What one frame of the brain scored and did. */
struct FZRBrainFrameRecord
{
	int32 Frame = 0;
	/** Per option, in option order: the product of its considerations' scores. */
	TArray<float> OptionScores;
	/** Per option, per consideration. */
	TArray<TArray<float>> ConsiderationScores;
	/** The winning option, or INDEX_NONE when nothing scored above 0. */
	int32 ChosenOption = INDEX_NONE;
	/** Activations, finishes and deactivations, in order. */
	TArray<FZRBrainEvent> Events;
};

/**
 * A small utility brain. Each frame it scores every option (the product of its considerations,
 * 1 without any), keeps the running action while it still wins or nothing else scores, and
 * otherwise deactivates it and activates the best option. It controls its owner, or the pawn of
 * the AI controller that owns it.
 */
UCLASS(ClassGroup = Zandril, meta = (BlueprintSpawnableComponent))
class ZANDRIL_API UZRBrainComponent : public UActorComponent
{
	GENERATED_BODY()

	friend class UZRBrainSubsystem;

public:
	UZRBrainComponent();

	/** Creates an instance of ActionClass owned by the brain; its settings may be changed before play. */
	UZRAction* AddAction(TSubclassOf<UZRAction> ActionClass);
	template <class T>
	T* AddAction()
	{
		return static_cast<T*>(AddAction(::StaticClass<T>()));
	}
	UZRConsideration* AddConsideration(UZRAction* Action, TSubclassOf<UZRConsideration> ConsiderationClass);
	template <class T>
	T* AddConsideration(UZRAction* Action)
	{
		return static_cast<T*>(AddConsideration(Action, ::StaticClass<T>()));
	}

	AActor* GetControlledActor() const;
	AAIController* GetAIController() const;
	UZRAction* GetActiveAction() const;
	const TArray<FZRBrainOption>& GetOptions() const { return Options; }
	const FZRBrainFrameRecord& GetLastFrame() const { return LastFrame; }

	/** Called by an action's Finished. */
	void NotifyActionFinished(UZRAction* Action);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	EZRDeactivationTiming DeactivationTiming = EZRDeactivationTiming::EndOfFrame;

	//~ Begin UActorComponent Interface
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	//~ End UActorComponent Interface

private:
	void BeginPlayOption(const FZRBrainOption& Option);
	float ScoreOption(int32 OptionIndex);
	void ActivateOption(int32 OptionIndex);
	void DeactivateAction(UZRAction* Action, const TCHAR* Reason);
	/** At the world's tick end: deactivates an action that finished, and keeps the frame's record. */
	void EndFrame();
	void Record(FZRBrainEvent::EKind Kind, const UZRAction* Action, const TCHAR* Reason = TEXT(""));
	int32 FindOption(const UZRAction* Action) const;
	/** Empties a frame record, keeping its memory and its consideration score lists for the frames to come. */
	void ResetFrameRecord(FZRBrainFrameRecord& Frame);
	TArray<float> TakeSpareScores();

	UPROPERTY()
	TArray<FZRBrainOption> Options;

	int32 ActiveOption = INDEX_NONE;
	/** Where the world's brain subsystem lists the brain; INDEX_NONE while it is not listed. */
	int32 FrameListIndex = INDEX_NONE;
	FZRBrainFrameRecord CurrentFrame;
	FZRBrainFrameRecord LastFrame;
	/** Emptied consideration score lists, kept for reuse. */
	TArray<TArray<float>> SpareScores;
	int32 FrameCounter = 0;
};

// Copyright Zandril. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "ZRConsideration.h"
#include "ZRInfluenceMapTypes.h"

#include "ZRInfluenceMapConsideration.generated.h"

class UBlackboardComponent;
class UZRInfluenceMapTemplate;
class UZRInfluenceMapsSubsystem;

/** Specifies how the search's center should be chosen */
UENUM(BlueprintType)
enum class ECenterMode : uint8
{
	ControlledActorLocation,
	BlackboardKey,
};

/** Specifies which cell a successful search returns */
UENUM(BlueprintType)
enum class EZRInfluenceMapSearchMode : uint8
{
	/** The first cell that meets the condition, starting from a random cell of the area. Cheapest, but the cell is rarely the best or the closest one. */
	FirstMatch,
	/** The cell with the highest value in the area, if that value meets the condition. Among equal cells the one closest to the search center wins. */
	HighestValue,
	/** The cell with the lowest value in the area, if that value meets the condition. Among equal cells the one closest to the search center wins. */
	LowestValue,
};

/** Searches the influence map for a value and if successful, puts the result in a blackboard key */
UCLASS()
class ZRINTEGRATIONS_API UZRInfluenceMapConsideration : public UZRConsideration
{
	GENERATED_BODY()

public:
	UZRInfluenceMapConsideration(const FObjectInitializer& ObjectInitializer);

	/** Name of the map to search for */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	FName MapName;

	/** The value to search for */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	float SearchValue = 1.0f;

	/** The condition of the search */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	ESearchCondition SearchCondition = static_cast<ESearchCondition>(0);

	/**
	 * Which of the cells meeting the condition to return. HighestValue finds the peak of the influence,
	 * which is where the actor that stamped it stands, instead of any cell inside its radius.
	 */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	EZRInfluenceMapSearchMode SearchMode = EZRInfluenceMapSearchMode::FirstMatch;

	/** Radius of the search to conduct */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	int32 SearchRadius = 10;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	ECenterMode SearchCenterMode = ECenterMode::ControlledActorLocation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril", meta = (EditCondition = "SearchCenterMode == ECenterMode::BlackboardKey", EditConditionHides))
	FName SearchCenterKey;

	/** Whether to use the search operations with interest or the simple ones */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	bool bUseInterestSearch = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril", meta = (EditCondition = "bUseInterestSearch", EditConditionHides))
	UZRInfluenceMapTemplate* InterestTemplate = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril", meta = (EditCondition = "bUseInterestSearch", EditConditionHides))
	float InterestMagnitude = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril", meta = (EditCondition = "bUseInterestSearch", EditConditionHides))
	UZRInfluenceMapTemplate* SelfTemplate = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril", meta = (EditCondition = "bUseInterestSearch", EditConditionHides))
	float SelfMagnitude = 1.0f;

	/** If the search is successful, the result is stored in this key on the blackboard for the action to use */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Zandril")
	FName KeyNameForResult;

	//~ Begin UZRConsideration Interface
	virtual void OnBeginPlay_Implementation() override;
	virtual float GetValue_Implementation(const AActor* Actor) override;
	//~ End UZRConsideration Interface

protected:
	UPROPERTY(Transient)
	UZRInfluenceMapsSubsystem* Subsystem = nullptr;

	UPROPERTY(Transient)
	UBlackboardComponent* Blackboard = nullptr;
};

/*
 * Declares a plain object whose editable properties span scalars, names, strings, enums, object
 * and class references, arrays and gameplay tags, giving reflection code one of each to read and
 * write.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

#include "ZRReflectionProbe.generated.h"

class AActor;

UENUM(BlueprintType)
enum class EZRProbeMode : uint8
{
	/* The values leave a gap: First is 0 and Second is 4 at index 1, so code that takes an
	   enumerator's index for its value goes wrong here. */
	First,
	/** The second one. */
	Second = 4 UMETA(ToolTip = "Overrides the comment"),
};

/** One member of every type the property system must carry as text. */
UCLASS()
class ZRTESTTYPES_API UZRReflectionProbe : public UObject
{
	GENERATED_BODY()

public:
	/** A member function to bind delegates to. */
	void CountEvent(int32 /*Value*/) { ++Count; }

	UPROPERTY(EditAnywhere, Category = "Probe")
	bool bFlag = false;

	UPROPERTY(EditAnywhere, Category = "Probe")
	int32 Count = 0;

	UPROPERTY(EditAnywhere, Category = "Probe")
	float Ratio = 0.0f;

	UPROPERTY(EditAnywhere, Category = "Probe")
	double Precise = 0.0;

	UPROPERTY(EditAnywhere, Category = "Probe")
	FName KeyName;

	UPROPERTY(EditAnywhere, Category = "Probe")
	FString Label;

	UPROPERTY(EditAnywhere, Category = "Probe")
	EZRProbeMode Mode = EZRProbeMode::First;

	UPROPERTY(EditAnywhere, Category = "Probe")
	TObjectPtr<UObject> Target;

	/* The raw-pointer spelling of Target; being a UPROPERTY, it is visible to the garbage
	   collector as well. */
	UPROPERTY(EditAnywhere, Category = "Probe")
	UObject* RawTarget = nullptr;

	UPROPERTY(EditAnywhere, Category = "Probe")
	TSubclassOf<AActor> ActorClass;

	UPROPERTY(EditAnywhere, Category = "Probe")
	TArray<int32> Numbers;

	UPROPERTY(EditAnywhere, Category = "Probe")
	TArray<FName> Names;

	UPROPERTY(EditAnywhere, Category = "Probe")
	FGameplayTagContainer Tags;

	/* Class references nested in an array, combining the cases of ActorClass and Numbers. */
	UPROPERTY(EditAnywhere, Category = "Probe")
	TArray<TSubclassOf<AActor>> ActorClasses;

	UPROPERTY(EditAnywhere, Category = "Probe")
	FGameplayTagQuery Query;
};

#pragma once

#include "CoreMinimal.h"
#include "ZRConsideration.h"

#include "ZRTestConsideration.generated.h"

/** A consideration that scores whatever the test sets. */
UCLASS()
class ZRTESTTYPES_API UZRTestConsideration : public UZRConsideration
{
	GENERATED_BODY()

public:
	UZRTestConsideration(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, Category = "Test")
	float Value = 1.0f;

	//~ Begin UZRConsideration Interface
	float GetValue_Implementation(const AActor* Actor) override;
	//~ End UZRConsideration Interface
};

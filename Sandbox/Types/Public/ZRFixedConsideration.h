#pragma once

#include "CoreMinimal.h"
#include "ZRConsideration.h"

#include "ZRFixedConsideration.generated.h"

/** A consideration that scores its Value whatever the world holds: a baseline, or a weight that a test sets. */
UCLASS()
class ZRSANDBOXTYPES_API UZRFixedConsideration : public UZRConsideration
{
	GENERATED_BODY()

public:
	UZRFixedConsideration(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, Category = "Sandbox")
	float Value = 1.0f;

	//~ Begin UZRConsideration Interface
	float GetValue_Implementation(const AActor* Actor) override;
	//~ End UZRConsideration Interface
};

#pragma once

#include "CoreMinimal.h"

/** Values the AI module uses to mean "none". */
struct FAISystem
{
	/** A location no query returns; what an unset vector blackboard key holds. */
	static constexpr FVector InvalidLocation{FLT_MAX, FLT_MAX, FLT_MAX};

	/** True when every coordinate lies strictly inside the invalid location's range. */
	static bool IsValidLocation(const FVector& TestLocation)
	{
		return IsValidCoordinate(TestLocation.X) && IsValidCoordinate(TestLocation.Y) && IsValidCoordinate(TestLocation.Z);
	}

private:
	static bool IsValidCoordinate(double Coordinate) { return -InvalidLocation.X < Coordinate && Coordinate < InvalidLocation.X; }
};

/** Identifies a move request; AnyRequest and CurrentRequest match any request. */
struct FAIRequestID
{
	static constexpr uint32 AnyRequestID = 0;
	static constexpr uint32 InvalidRequestID = ~0u;

	constexpr FAIRequestID(uint32 InRequestID = InvalidRequestID)
	    : RequestID(InRequestID)
	{
	}

	/** True when the IDs are equal, or when either stands for any request. */
	constexpr bool IsEquivalent(FAIRequestID Other) const { return Other.RequestID == AnyRequestID || RequestID == AnyRequestID || RequestID == Other.RequestID; }
	constexpr bool IsValid() const { return RequestID != InvalidRequestID; }
	constexpr uint32 GetID() const { return RequestID; }
	constexpr operator uint32() const { return RequestID; }

	static const FAIRequestID AnyRequest;
	static const FAIRequestID CurrentRequest;
	static const FAIRequestID InvalidRequest;

private:
	uint32 RequestID;
};

inline const FAIRequestID FAIRequestID::AnyRequest{FAIRequestID::AnyRequestID};
inline const FAIRequestID FAIRequestID::CurrentRequest{FAIRequestID::AnyRequestID};
inline const FAIRequestID FAIRequestID::InvalidRequest{FAIRequestID::InvalidRequestID};

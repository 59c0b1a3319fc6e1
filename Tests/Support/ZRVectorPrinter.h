#pragma once

#include "CoreMinimal.h"

#include <ostream>

namespace UE::Math
{
	/** Readable vectors in failure messages. */
	[[maybe_unused]] static void PrintTo(const TVector<double>& Vector, std::ostream* Stream)
	{
		*Stream << Vector.ToString().ToStdString();
	}
}

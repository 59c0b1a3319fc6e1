#pragma once

#include "CoreMinimal.h"

#include <ostream>

namespace UE::Math
{
	/** Readable vectors in failure messages. */
	inline void PrintTo(const TVector<double>& Vector, std::ostream* Stream)
	{
		*Stream << Vector.ToString().ToStdString();
	}
}

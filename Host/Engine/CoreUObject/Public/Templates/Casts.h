#pragma once

#include "Misc/AssertionMacros.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

#include <type_traits>

/** Checked downcast: null when the object is null or not a T. Interfaces go through the C++ type. */
template <class To, class From>
To* Cast(From* Src)
{
	if constexpr (std::is_base_of_v<UObject, To>)
	{
		return Src && Src->IsA(::StaticClass<To>()) ? static_cast<To*>(Src) : nullptr;
	}
	else
	{
		return dynamic_cast<To*>(Src);
	}
}

template <class To, class From>
const To* Cast(const From* Src)
{
	return Cast<To>(const_cast<From*>(Src));
}

template <class To, class From>
To* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

template <class To, class From>
To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	check(Result);
	return Result;
}

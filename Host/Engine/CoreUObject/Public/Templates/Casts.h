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

namespace ECastCheckedType
{
	enum Type
	{
		/** A null source gives null; any other source must be a To. */
		NullAllowed,
		/** The source must be a non-null To. */
		NullChecked,
	};
}

/** Cast whose failure is fatal. */
template <class To, class From>
To* CastChecked(From* Src, ECastCheckedType::Type CheckType = ECastCheckedType::NullChecked)
{
	To* Result = Cast<To>(Src);
	check(Result || (!Src && CheckType == ECastCheckedType::NullAllowed));
	return Result;
}

#pragma once

#include "CoreTypes.h"

#include <cstddef>

/**
 * The member pointer for reflected object references. It holds a plain pointer, laid out as one,
 * which is what the property system reads and what garbage collection clears.
 */
template <typename T>
class TObjectPtr
{
public:
	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	template <typename U>
	TObjectPtr(U* InObject)
	    : Object(InObject)
	{
	}
	template <typename U>
	TObjectPtr(const TObjectPtr<U>& Other)
	    : Object(Other.Get())
	{
	}

	T* Get() const { return Object; }
	operator T*() const { return Object; }
	T* operator->() const { return Object; }
	T& operator*() const { return *Object; }
	explicit operator bool() const { return Object != nullptr; }

	// Deduced exactly, so that a raw pointer compares without going through the conversion to T*.
	template <typename U>
	bool operator==(U* Other) const
	{
		return Object == Other;
	}
	bool operator==(std::nullptr_t) const { return Object == nullptr; }
	template <typename U>
	bool operator==(const TObjectPtr<U>& Other) const
	{
		return Object == Other.Get();
	}

private:
	T* Object = nullptr;
};

static_assert(sizeof(TObjectPtr<int>) == sizeof(int*), "TObjectPtr must be laid out as a plain pointer");

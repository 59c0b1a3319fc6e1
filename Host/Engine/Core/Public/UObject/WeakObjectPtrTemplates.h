#pragma once

#include "CoreTypes.h"

#include <cstddef>

class FWeakObjectPtr;
class UObject;

/**
 * Typed weak reference to an engine object. The untyped FWeakObjectPtr lives in CoreUObject, as in
 * the engine; this template only needs it where it is instantiated.
 */
template <class T, class TWeakObjectPtrBase = FWeakObjectPtr>
class TWeakObjectPtr
{
public:
	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	template <class U>
	TWeakObjectPtr(U* Object)
	    : WeakPtr(static_cast<const UObject*>(static_cast<const T*>(Object)))
	{
	}
	template <class U>
	TWeakObjectPtr& operator=(U* Object)
	{
		WeakPtr = static_cast<const UObject*>(static_cast<const T*>(Object));
		return *this;
	}

	/** The object, or null once it is destroyed or marked as garbage. */
	T* Get() const { return static_cast<T*>(WeakPtr.Get()); }
	bool IsValid() const { return WeakPtr.IsValid(); }
	bool IsStale() const { return WeakPtr.IsStale(); }
	void Reset() { WeakPtr.Reset(); }
	T* operator->() const { return Get(); }
	explicit operator bool() const { return IsValid(); }

	bool operator==(const TWeakObjectPtr& Other) const { return WeakPtr == Other.WeakPtr; }
	bool operator!=(const TWeakObjectPtr& Other) const { return !(WeakPtr == Other.WeakPtr); }

private:
	TWeakObjectPtrBase WeakPtr;
};

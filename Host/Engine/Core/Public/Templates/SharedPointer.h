/*
 * Wraps std::shared_ptr, so copies share one count and the object is deleted with its last owner.
 * MakeShared puts the object and its count in one allocation. A default-made or reset pointer is
 * null and must be tested before it is dereferenced.
 */
#pragma once

#include "CoreTypes.h"

#include <memory>
#include <utility>

/** The engine's shared pointers, over the standard ones. */
template <typename ObjectType>
class TSharedPtr
{
public:
	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}
	explicit TSharedPtr(std::shared_ptr<ObjectType> InPtr)
	    : Ptr(std::move(InPtr))
	{
	}

	ObjectType* Get() const { return Ptr.get(); }
	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return IsValid(); }
	ObjectType* operator->() const { return Ptr.get(); }
	ObjectType& operator*() const { return *Ptr; }
	void Reset() { Ptr.reset(); }

private:
	std::shared_ptr<ObjectType> Ptr;
};

template <typename ObjectType, typename... ArgTypes>
TSharedPtr<ObjectType> MakeShared(ArgTypes&&... Args)
{
	return TSharedPtr<ObjectType>(std::make_shared<ObjectType>(std::forward<ArgTypes>(Args)...));
}

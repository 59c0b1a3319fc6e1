#pragma once

#include "UObject/Class.h"

/**
 * A class reference restricted to T and its subclasses. Like the engine's, it may hold any class,
 * and reads as null when the held class is not a T.
 */
template <class T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* InClass)
	    : Class(InClass)
	{
	}
	template <class U>
	TSubclassOf(const TSubclassOf<U>& Other)
	    : Class(Other.Get())
	{
	}

	UClass* Get() const { return Class && Class->IsChildOf(::StaticClass<T>()) ? Class : nullptr; }
	operator UClass*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	UClass& operator*() const { return *Get(); }
	T* GetDefaultObject() const
	{
		UClass* Held = Get();
		return Held ? static_cast<T*>(Held->GetDefaultObject()) : nullptr;
	}

private:
	UClass* Class = nullptr;
};

static_assert(sizeof(TSubclassOf<UObject>) == sizeof(void*), "TSubclassOf must be laid out as a class pointer");

#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "UObject/Class.h"

#include <type_traits>

/**
 * A read-only view of a reflected struct: its type and its memory, which the view does not own, so
 * the struct must outlive it. A default view is empty (not valid).
 */
struct FConstStructView
{
	FConstStructView() = default;
	FConstStructView(const UScriptStruct* InScriptStruct, const uint8* InStructMemory)
	    : ScriptStruct(InScriptStruct)
	    , StructMemory(InStructMemory)
	{
	}

	/** A view of Struct, typed by its reflected struct. */
	template <typename T>
	static FConstStructView Make(const T& Struct)
	{
		return FConstStructView(T::StaticStruct(), reinterpret_cast<const uint8*>(&Struct));
	}

	const UScriptStruct* GetScriptStruct() const { return ScriptStruct; }
	const uint8* GetMemory() const { return StructMemory; }
	bool IsValid() const { return ScriptStruct && StructMemory; }

	/** The struct as a T, or null when the view is empty or holds a struct that is neither T nor derived from it. */
	template <typename T>
	const T* GetPtr() const
	{
		using FStructType = std::remove_const_t<T>;
		return IsValid() && ScriptStruct->IsChildOf(FStructType::StaticStruct()) ? reinterpret_cast<const FStructType*>(StructMemory) : nullptr;
	}

	/** The struct as a T, which it must be. */
	template <typename T>
	const T& Get() const
	{
		const T* Struct = GetPtr<T>();
		check(Struct);
		return *Struct;
	}

private:
	const UScriptStruct* ScriptStruct = nullptr;
	const uint8* StructMemory = nullptr;
};

/*
 * Gives the other headers their fixed-width integers, character type and compiler-dependent
 * macros.
 */
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;

// The host build keeps text in UTF-8: TCHAR is char, so TEXT() is the identity.
using TCHAR = char;
using ANSICHAR = char;
#define TEXT(x) x

#define FORCEINLINE inline
#define INDEX_NONE (-1)

// Needs a real array: int32 A[3] gives 12 / 4 = 3, while a pointer would have its own size
// divided.
#define UE_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))

#define PRAGMA_DISABLE_DEPRECATION_WARNINGS
#define PRAGMA_ENABLE_DEPRECATION_WARNINGS

#if defined(__GNUC__) || defined(__clang__)
#define DLLEXPORT __attribute__((visibility("default")))
#define DLLIMPORT __attribute__((visibility("default")))
#else
#define DLLEXPORT
#define DLLIMPORT
#endif

#pragma once

#include "CoreTypes.h"

// Every configuration the host builds stands for a development one (Debug, and Release as the
// engine's Development), so check and ensure are on in all of them, whatever NDEBUG says.
#define DO_CHECK 1
#define DO_ENSURE 1

#if defined(__GNUC__) || defined(__clang__)
#define UE_ZR_PRINTF_FORMAT(FormatIndex, FirstArgIndex) __attribute__((format(printf, FormatIndex, FirstArgIndex)))
#else
#define UE_ZR_PRINTF_FORMAT(FormatIndex, FirstArgIndex)
#endif

namespace UE::Assert::Private
{
	/** Prints the failed assertion to stderr and ends the program, as a failed check ends the engine. */
	[[noreturn]] CORE_API void OnCheckFailed(const ANSICHAR* Expression, const ANSICHAR* File, int32 Line);
	[[noreturn]] CORE_API void OnCheckFailedf(const ANSICHAR* Expression, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...) UE_ZR_PRINTF_FORMAT(4, 5);

	/**
	 * Prints the failed ensure to stderr unless this call site reported before (bReported), which
	 * only an ensureAlways ignores. Returns false, the value of the failed ensure.
	 */
	CORE_API bool OnEnsureFailed(bool& bReported, bool bAlways, const ANSICHAR* Expression, const ANSICHAR* File, int32 Line);
	CORE_API bool OnEnsureFailedf(bool& bReported, bool bAlways, const ANSICHAR* Expression, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...) UE_ZR_PRINTF_FORMAT(6, 7);
}

// check: the condition must hold; a failure is fatal. verify evaluates its expression in every
// configuration, which check does too here, since no host configuration compiles checks out.
#define check(Expression)                                                          \
	do                                                                             \
	{                                                                              \
		if (!(Expression)) [[unlikely]]                                            \
		{                                                                          \
			::UE::Assert::Private::OnCheckFailed(#Expression, __FILE__, __LINE__); \
		}                                                                          \
	} while (false)
#define checkf(Expression, Format, ...)                                                                                \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!(Expression)) [[unlikely]]                                                                                \
		{                                                                                                              \
			::UE::Assert::Private::OnCheckFailedf(#Expression, __FILE__, __LINE__, Format __VA_OPT__(, ) __VA_ARGS__); \
		}                                                                                                              \
	} while (false)
#define checkNoEntry() check(!"Enclosing block should never be called")
#define verify(Expression) check(Expression)
#define verifyf(Expression, Format, ...) checkf(Expression, Format __VA_OPT__(, ) __VA_ARGS__)

// ensure: the condition should hold; a failure is reported (once per call site, every time for
// the Always forms) and play goes on. The value is the condition's, for `if (ensure(X))`.
#define UE_ZR_ENSURE_IMPL(bAlways, Expression)                                                              \
	(static_cast<bool>(Expression) || [&]() -> bool                                                         \
	 {                                                                                                      \
		 static bool bReported = false;                                                                     \
		 return ::UE::Assert::Private::OnEnsureFailed(bReported, bAlways, #Expression, __FILE__, __LINE__); \
	 }())
#define UE_ZR_ENSURE_MSGF_IMPL(bAlways, Expression, Format, ...)                                                                                \
	(static_cast<bool>(Expression) || [&]() -> bool                                                                                             \
	 {                                                                                                                                          \
		 static bool bReported = false;                                                                                                         \
		 return ::UE::Assert::Private::OnEnsureFailedf(bReported, bAlways, #Expression, __FILE__, __LINE__, Format __VA_OPT__(, ) __VA_ARGS__); \
	 }())
#define ensure(Expression) UE_ZR_ENSURE_IMPL(false, Expression)
#define ensureMsgf(Expression, Format, ...) UE_ZR_ENSURE_MSGF_IMPL(false, Expression, Format __VA_OPT__(, ) __VA_ARGS__)
#define ensureAlways(Expression) UE_ZR_ENSURE_IMPL(true, Expression)
#define ensureAlwaysMsgf(Expression, Format, ...) UE_ZR_ENSURE_MSGF_IMPL(true, Expression, Format __VA_OPT__(, ) __VA_ARGS__)

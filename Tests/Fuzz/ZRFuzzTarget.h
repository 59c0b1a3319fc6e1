#pragma once

#include <cstddef>
#include <cstdint>

// The entry points libFuzzer calls, and the replay driver too.
extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

/** A finding: prints what broke and aborts, so that libFuzzer keeps the input and a replay fails. */
[[noreturn]] void ZRFuzzFail(const char* Format, ...) __attribute__((format(printf, 1, 2)));

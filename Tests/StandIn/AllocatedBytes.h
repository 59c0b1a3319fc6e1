#pragma once

#include <cstdint>

/**
 * Bytes this test program asked operator new for so far: the stand-in's tests replace it to count
 * them, so that a test can tell work that grows with its input from work that grows faster.
 */
std::uint64_t GetAllocatedBytes();

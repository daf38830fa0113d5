#pragma once

#include <string>
#include <string_view>

// Which of the processor's vector instructions the screen's row passes use: the fill's runs,
// the rows of boxes and the present's colour look-up. Chosen once at start-up (the fastest the
// processor has, or the one VORTANIX_SIMD names); every path draws and presents the same
// pictures, byte for byte.
//
// PLAIN  no target-specific instruction: the code every target runs
// SSE2   16 bytes at a time, the floor every x86-64 has (NEON on arm64, SIMD128 in the browser
//        build)
// AVX2   32 bytes at a time where the rows are long enough
// AVX512 64 bytes at a time (AVX-512BW)
enum class SimdPath { PLAIN, SSE2, AVX2, AVX512 };

constexpr SimdPath SIMD_PATHS[] = {SimdPath::PLAIN, SimdPath::SSE2, SimdPath::AVX2,
                                   SimdPath::AVX512};

// "plain", "sse2" ("neon" on arm64, "simd128" in the browser build), "avx2", "avx512".
const char* simdPathName(SimdPath path);
// True when this build has the path and the processor its instructions.
bool simdPathAvailable(SimdPath path);
// The path the game takes when nothing is asked.
SimdPath bestSimdPath();

// Takes the path named by `asked` (the value of VORTANIX_SIMD; null or empty: the best one).
// False, with one line for the user in `refusal`, when the name is unknown or the processor
// lacks the path; nothing changes then.
bool chooseSimdPath(const char* asked, std::string& refusal);

// Switches the row passes to `path`, which must be available. Called at start-up (and by the
// tests, between cases).
void useSimdPath(SimdPath path);
SimdPath simdPathInUse();

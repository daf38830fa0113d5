#pragma once

#include <string>
#include <string_view>

// Which of the processor's vector instructions the screen's row passes use: the fill's runs,
// the rows of boxes and the present's colour look-up. Chosen once at start-up (the fastest the
// processor has, or the one VORTANIX_SIMD names); every path draws and presents the same
// pictures, byte for byte.
//
// PLAIN    no instruction of the target's own: the code every target runs
// SSE2     16 bytes at a time, the floor every x86-64 has
// NEON     16 bytes at a time, the fill's long stretches 64 a step (arm64)
// SIMD128  16 bytes at a time (the browser build)
// AVX2     32 bytes at a time where the rows are long enough (x86-64)
// AVX512   64 bytes at a time (AVX-512BW, x86-64)
enum class SimdPath { PLAIN, SSE2, NEON, SIMD128, AVX2, AVX512 };

// Every path of every build, for the names: a name of another build's path is refused as a path
// this build lacks, not as an unknown one.
constexpr SimdPath EVERY_SIMD_PATH[] = {SimdPath::PLAIN,   SimdPath::SSE2, SimdPath::NEON,
                                        SimdPath::SIMD128, SimdPath::AVX2, SimdPath::AVX512};

// The paths this build has, slowest first (a processor may still lack the last ones).
#if defined(__x86_64__)
constexpr SimdPath SIMD_PATHS[] = {SimdPath::PLAIN, SimdPath::SSE2, SimdPath::AVX2,
                                   SimdPath::AVX512};
#elif defined(__aarch64__)
constexpr SimdPath SIMD_PATHS[] = {SimdPath::PLAIN, SimdPath::NEON};
#elif defined(__wasm_simd128__)
constexpr SimdPath SIMD_PATHS[] = {SimdPath::PLAIN, SimdPath::SIMD128};
#else
constexpr SimdPath SIMD_PATHS[] = {SimdPath::PLAIN};
#endif

// "plain", "sse2", "neon", "simd128", "avx2", "avx512": each path its own name on every build.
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

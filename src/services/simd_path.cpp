/*
 * Keeps the vector path in use and switches the row passes to another on request. chooseSimdPath
 * turns a name into a path, tests it with simdPathAvailable and passes it to useSimdPath, which
 * changes inUse and the row pass together. A refused name returns before that call, so the earlier
 * path stays in force.
 */
#include "services/simd_path.h"

#include "services/internal/row_pass.h"
#include "services/quoted_text.h"

namespace {

// Until a path is chosen: the build's 16-byte one where it has one.
#if defined(__x86_64__)
SimdPath inUse = SimdPath::SSE2;
#elif defined(__aarch64__)
SimdPath inUse = SimdPath::NEON;
#elif defined(__wasm_simd128__)
SimdPath inUse = SimdPath::SIMD128;
#else
SimdPath inUse = SimdPath::PLAIN;
#endif

const char* instructionsOf(SimdPath path) {
  switch (path) {
    case SimdPath::PLAIN:
      break;
    case SimdPath::SSE2:
      return "SSE2";
    case SimdPath::NEON:
      return "NEON";
    case SimdPath::SIMD128:
      return "SIMD128";
    case SimdPath::AVX2:
      return "AVX2";
    case SimdPath::AVX512:
      return "AVX-512BW";
  }
  return "plain path";
}

bool builtIn(SimdPath path) {
  for (SimdPath built : SIMD_PATHS) {
    if (built == path) return true;
  }
  return false;
}

// "plain, sse2, avx2 or avx512": the names of this build's paths.
std::string builtNames() {
  std::string names;
  constexpr int COUNT = int(sizeof SIMD_PATHS / sizeof SIMD_PATHS[0]);
  for (int i = 0; i < COUNT; ++i) {
    if (i > 0) names += i == COUNT - 1 ? " or " : ", ";
    names += simdPathName(SIMD_PATHS[i]);
  }
  return names;
}

}  // namespace

bool simdPathAvailable(SimdPath path) {
  // Must come first: the processor checks below cover just AVX2 and AVX512, and a path that passes
  // neither test counts as available.
  if (!builtIn(path)) return false;
#if defined(__x86_64__)
  if (path == SimdPath::AVX2) return __builtin_cpu_supports("avx2");
  if (path == SimdPath::AVX512) {
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512f");
  }
#endif
  return true;
}

const char* simdPathName(SimdPath path) {
  switch (path) {
    case SimdPath::PLAIN:
      return "plain";
    case SimdPath::SSE2:
      return "sse2";
    case SimdPath::NEON:
      return "neon";
    case SimdPath::SIMD128:
      return "simd128";
    case SimdPath::AVX2:
      return "avx2";
    case SimdPath::AVX512:
      return "avx512";
  }
  return "plain";
}

SimdPath bestSimdPath() {
  SimdPath best = SimdPath::PLAIN;
  for (SimdPath path : SIMD_PATHS) {
    // The list runs from slowest to fastest, so the last available path wins: with AVX2 but no
    // AVX-512, best goes PLAIN, SSE2, AVX2 and stays there.
    if (simdPathAvailable(path)) best = path;
  }
  return best;
}

bool chooseSimdPath(const char* asked, std::string& refusal) {
  // A string_view must not be built from a null pointer, so null becomes empty text.
  std::string_view name = asked ? asked : "";
  if (name.empty()) {
    useSimdPath(bestSimdPath());
    return true;
  }
  // Names match exactly, over the paths of other builds too: on x86-64 "neon" is found and refused
  // for its missing instructions, while "AVX2" in capitals matches nothing and gets the list of
  // names.
  for (SimdPath path : EVERY_SIMD_PATH) {
    if (name != simdPathName(path)) continue;
    if (!simdPathAvailable(path)) {
      refusal = "VORTANIX_SIMD=" + escapeText(name) + ": this processor (or build) has no " +
                instructionsOf(path);
      return false;
    }
    useSimdPath(path);
    return true;
  }
  refusal =
      "VORTANIX_SIMD=" + escapeText(name) + ": not a path of this build (" + builtNames() + ")";
  return false;
}

void useSimdPath(SimdPath path) {
  inUse = path;
  setRowPass(path);
}

SimdPath simdPathInUse() {
  return inUse;
}

#include "services/simd_path.h"

#include "services/internal/row_pass.h"
#include "services/quoted_text.h"

namespace {

// Until a path is chosen: the 16-byte one where the build has it (every x86-64 and the browser).
#if defined(__x86_64__) || defined(__wasm_simd128__) || defined(__aarch64__)
SimdPath inUse = SimdPath::SSE2;
#else
SimdPath inUse = SimdPath::PLAIN;
#endif

const char* instructionsOf(SimdPath path) {
  switch (path) {
    case SimdPath::AVX2:
      return "AVX2";
    case SimdPath::AVX512:
      return "AVX-512BW";
    default:
      break;
  }
#if defined(__x86_64__)
  return "SSE2";
#elif defined(__aarch64__)
  return "NEON";
#else
  return "16-byte vectors";
#endif
}

}  // namespace

bool simdPathAvailable(SimdPath path) {
#if defined(__x86_64__)
  switch (path) {
    case SimdPath::PLAIN:
    case SimdPath::SSE2:
      return true;
    case SimdPath::AVX2:
      return __builtin_cpu_supports("avx2");
    case SimdPath::AVX512:
      return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512f");
  }
  return false;
#elif defined(__wasm_simd128__) || defined(__aarch64__)
  return path == SimdPath::PLAIN || path == SimdPath::SSE2;
#else
  return path == SimdPath::PLAIN;
#endif
}

const char* simdPathName(SimdPath path) {
  switch (path) {
    case SimdPath::PLAIN:
      return "plain";
    case SimdPath::SSE2:
#if defined(__wasm_simd128__)
      return "simd128";
#elif defined(__aarch64__)
      return "neon";
#else
      return "sse2";
#endif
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
    if (simdPathAvailable(path)) best = path;
  }
  return best;
}

bool chooseSimdPath(const char* asked, std::string& refusal) {
  std::string_view name = asked ? asked : "";
  if (name.empty()) {
    useSimdPath(bestSimdPath());
    return true;
  }
  for (SimdPath path : SIMD_PATHS) {
    if (name != simdPathName(path)) continue;
    if (!simdPathAvailable(path)) {
      refusal = "VORTANIX_SIMD=" + escapeText(name) + ": this processor (or build) has no " +
                instructionsOf(path);
      return false;
    }
    useSimdPath(path);
    return true;
  }
  refusal = "VORTANIX_SIMD=" + escapeText(name) + ": not a path (plain, " +
            simdPathName(SimdPath::SSE2) + ", avx2 or avx512)";
  return false;
}

void useSimdPath(SimdPath path) {
  inUse = path;
  setRowPass(path);
}

SimdPath simdPathInUse() {
  return inUse;
}

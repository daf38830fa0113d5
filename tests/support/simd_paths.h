#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "services/simd_path.h"

// A test run once on each path of the row passes (plain, sse2, avx2, avx512), instantiated with
// testing::ValuesIn(SIMD_PATHS) and pathTestName. A fixture's SetUp starts with
//   if (!takePath()) GTEST_SKIP() << lack();
// so that a path the processor (or the build) lacks is skipped with a line saying so, and its
// TearDown calls givePathBack(): the path in use before the test is in use again after it.
class OnEveryPath : public testing::WithParamInterface<SimdPath> {
 protected:
  bool takePath() {
    before_ = simdPathInUse();
    taken_ = chooseSimdPath(simdPathName(GetParam()), refusal_);
    return taken_;
  }
  std::string lack() const { return "this path cannot run here: " + refusal_; }
  void givePathBack() {
    if (taken_) useSimdPath(before_);
  }

 private:
  SimdPath before_ = SimdPath::PLAIN;
  bool taken_ = false;
  std::string refusal_;
};

// The path by its name in test messages.
inline void PrintTo(SimdPath path, std::ostream* out) {
  *out << simdPathName(path);
}

inline std::string pathTestName(const testing::TestParamInfo<SimdPath>& info) {
  return simdPathName(info.param);
}

// VORTANIX_SIMD through the built binary: each path the processor has plays a script to the
// same trace, screens included; a name that is not a path, or a path the processor lacks, is
// refused with one line and the bad-input code before anything runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app_temp_files.h"
#include "binary_run.h"
#include "services/simd_path.h"

namespace {

// VORTANIX_SIMD set to `value` for one run (null: unset), then unset again.
BinaryRun runWithPath(const TempFolder& folder, const char* value,
                      const std::vector<std::string>& arguments) {
  if (value) {
    setenv("VORTANIX_SIMD", value, 1);
  } else {
    unsetenv("VORTANIX_SIMD");
  }
  BinaryRun run = runBinary(folder.path(), arguments);
  unsetenv("VORTANIX_SIMD");
  return run;
}

TEST(SimdPath, EveryPathPlaysTheSameTrace) {
  TempFolder folder;
  const std::string script = std::string(VORTANIX_TEST_DATA) + "/win.replay";
  BinaryRun unset =
      runWithPath(folder, nullptr, {"--headless", "--replay", script, "--trace", "best.jsonl"});
  ASSERT_TRUE(unset.exited && unset.code == 0) << unset.errors;
  const std::string expected = readFile((folder.path() / "best.jsonl").string());
  ASSERT_FALSE(expected.empty());
  for (SimdPath path : SIMD_PATHS) {
    const char* name = simdPathName(path);
    if (!simdPathAvailable(path)) {
      std::printf("skipped: no %s path on this processor or build\n", name);
      continue;
    }
    SCOPED_TRACE(name);
    std::string trace = std::string(name) + ".jsonl";
    BinaryRun run = runWithPath(folder, name, {"--headless", "--replay", script, "--trace", trace});
    ASSERT_TRUE(run.exited && run.code == 0) << run.errors;
    EXPECT_TRUE(readFile((folder.path() / trace).string()) == expected) << name << " differs";
  }
}

TEST(SimdPath, UnknownOrMissingPathsAreRefusedWithOneLine) {
  std::vector<std::string> refused = {"sse9", "AVX2", " avx2"};
  // Another build's paths (neon, simd128 here) are refused as missing, not taken for sse2.
  for (SimdPath path : EVERY_SIMD_PATH) {
    if (!simdPathAvailable(path)) refused.push_back(simdPathName(path));
  }
  TempFolder folder;
  folder.write("script.replay", "vortanix-replay 1\nseed 1\nframes 2\n");
  for (const std::string& value : refused) {
    SCOPED_TRACE(value);
    BinaryRun run = runWithPath(folder, value.c_str(),
                                {"--headless", "--replay", "script.replay", "--trace", "t.jsonl"});
    ASSERT_TRUE(run.exited) << "crashed";
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.errors.find("vortanix: VORTANIX_SIMD=" + value + ": "), 0u) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "t.jsonl"));
  }
}

// Each path is one value with one name: the name chooses that value and no other, and the path
// the game takes unasked is the last of the build's paths the processor has.
TEST(SimdPath, EachPathHasItsOwnName) {
  const SimdPath before = simdPathInUse();
  std::set<std::string> names;
  for (SimdPath path : EVERY_SIMD_PATH) {
    std::string name = simdPathName(path);
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(name).second) << "two paths named " << name;
    std::string refusal;
    EXPECT_EQ(chooseSimdPath(name.c_str(), refusal), simdPathAvailable(path)) << refusal;
    if (simdPathAvailable(path)) {
      EXPECT_EQ(simdPathInUse(), path);
    } else {
      EXPECT_NE(refusal.find("has no"), std::string::npos) << refusal;
    }
  }
  std::string refusal;
  ASSERT_TRUE(chooseSimdPath("", refusal));
  EXPECT_EQ(simdPathInUse(), bestSimdPath());
  bool afterBest = false;
  for (SimdPath path : SIMD_PATHS) {
    if (afterBest) {
      EXPECT_FALSE(simdPathAvailable(path)) << simdPathName(path);
    }
    afterBest = afterBest || path == bestSimdPath();
  }
  EXPECT_TRUE(afterBest);
  useSimdPath(before);
}

}  // namespace

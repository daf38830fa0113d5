// VORTANIX_SIMD through the built binary: each path the processor has plays a script to the
// same trace, screens included; a name that is not a path, or a path the processor lacks, is
// refused with one line and the bad-input code before anything runs.
#include <gtest/gtest.h>

#include <cstdlib>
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
  for (SimdPath path : SIMD_PATHS) {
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

}  // namespace

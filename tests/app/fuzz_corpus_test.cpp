// Every file of the fuzz corpus, crashes once found included, goes through its fuzz target's
// entry function in the ordinary suite, so that they stay fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_entries.h"

namespace {

// Ties a folder of the corpus to the function that gets its files. The entry returns null when it
// finds nothing wrong, otherwise a text naming the fault.
struct FuzzTarget {
  const char* folder;
  const char* (*entry)(const uint8_t*, size_t);
};

const FuzzTarget TARGETS[] = {
    {"script_reader", fuzzScriptReader},
    {"turtle", fuzzTurtle},
    {"display_operations", fuzzDisplayOperations},
};

// GoogleTest finds this by the argument's type, so it has to stay in FuzzTarget's namespace.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << "the corpus in " << target.folder;
}

class FuzzCorpus : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EveryFileIsHandledSoundly) {
  std::filesystem::path folder = std::filesystem::path(VORTANIX_FUZZ_CORPUS) / GetParam().folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    const char* fault = GetParam().entry(bytes.data(), bytes.size());
    EXPECT_EQ(fault, nullptr) << entry.path().filename() << ": " << (fault ? fault : "");
    ++files;
  }
  // An empty folder would otherwise pass without running anything.
  EXPECT_GT(files, 0) << "no corpus in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(TARGETS),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                           // The folder becomes part of the test's name, so it may hold only
                           // letters, digits and underscores.
                           return std::string(info.param.folder);
                         });

}  // namespace

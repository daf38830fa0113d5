// Running out of memory, at any point of a run: one line, exit 1, every output as it was and no
// partial file, never an abort or an "internal error".
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app_temp_files.h"
#include "binary_run.h"

namespace {

const std::string SCRIPT = "vortanix-replay 1\nseed 43210.25\nmouse 320 240 left\nframes 3\n";
const std::string OUT_OF_MEMORY = "vortanix: out of memory\n";

// A run with every kind of output, each over an old file; for the window, SDL's drivers that
// need no display or sound card; and a command line the program refuses, for its messages.
struct Kind {
  const char* what;
  std::vector<std::string> arguments;
  std::vector<std::string> outputs;
  std::vector<std::string> environment;
  int code = 0;  // the exit code with memory enough
};

const Kind HEADLESS = {"a headless run",
                       {"--headless", "--replay", "play.txt", "--trace", "t.jsonl", "--state",
                        "s.json", "--screenshot", "p.png"},
                       {"t.jsonl", "s.json", "p.png"},
                       {}};
const Kind WINDOW = {"play in a window",
                     {"--replay", "play.txt", "--mute", "--fps", "0", "--record", "r.txt"},
                     {"r.txt"},
                     {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=config"}};
const Kind REFUSED = {"a command line with a value left out",
                      {"--headless", "--replay", "play.txt", "--trace", "t.jsonl", "--fps",
                       "--seed", "5", "--scaling"},
                      {"t.jsonl"},
                      {},
                      2};

class LowMemory : public ::testing::Test {
 protected:
  TempFolder folder;

  void SetUp() override {
    folder.write("play.txt", SCRIPT);
    std::filesystem::create_directories(folder.file("config/vortanix"));
    folder.write("config/vortanix/settings.ini", "# mine\nscale = 1\n");
  }

  BinaryCall call(const Kind& kind) {
    BinaryCall call;
    call.folder = folder.path();
    call.arguments = kind.arguments;
    call.environment = kind.environment;
    return call;
  }

  void writeOldOutputs(const Kind& kind) {
    for (const std::string& name : kind.outputs)
      folder.write(name, "old\n");
  }

  // Every output still old, nothing left beside them.
  void expectUntouched(const Kind& kind, const std::string& when) {
    for (const std::string& name : kind.outputs)
      EXPECT_EQ(readFile(folder.file(name)), "old\n") << when << ": " << name;
    EXPECT_EQ(partialFiles(folder.path()), std::vector<std::string>{}) << when;
  }
};

// The program built with an allocator that fails on cue, stepped over every allocation the run
// makes: the Nth and all after it failing (memory used up), or the Nth alone (one request too
// large), from the command line's tables built before main to the outputs' partial files.
struct FailingCase {
  const char* name;
  const Kind& kind;
  const char* failing;  // appended to N
};
const FailingCase FAILING_CASES[] = {{"Headless", HEADLESS, ""},
                                     {"HeadlessOnce", HEADLESS, " once"},
                                     {"Window", WINDOW, ""},
                                     {"RefusedCommandLine", REFUSED, ""}};
void PrintTo(const FailingCase& c, std::ostream* out) {
  *out << c.name;
}

class EveryAllocation : public LowMemory, public ::testing::WithParamInterface<FailingCase> {};

// Each case its own test, so that they run side by side.
TEST_P(EveryAllocation, ThatFailsEndsTheRunInOneLine) {
  const FailingCase& c = GetParam();
  {
    SCOPED_TRACE(std::string(c.kind.what) + ", N" + c.failing);
    writeOldOutputs(c.kind);
    BinaryCall counted = call(c.kind);
    counted.binary = VORTANIX_FAILING_NEW_BINARY;
    counted.environment.push_back("VORTANIX_COUNT_ALLOCATIONS=" + folder.file("count"));
    BinaryRun whole = runBinary(counted);
    ASSERT_EQ(whole.code, c.kind.code) << whole.errors;
    long count = std::stol(readFile(folder.file("count")));
    ASSERT_GT(count, 0);
    std::vector<std::string> made;
    for (const std::string& name : c.kind.outputs)
      made.push_back(readFile(folder.file(name)));

    for (long n = 1; n <= count; ++n) {
      writeOldOutputs(c.kind);
      BinaryCall failing = call(c.kind);
      failing.binary = VORTANIX_FAILING_NEW_BINARY;
      failing.environment.push_back("VORTANIX_FAIL_ALLOCATION=" + std::to_string(n) + c.failing);
      BinaryRun outcome = runBinary(failing);
      std::string when = "allocation " + std::to_string(n) + " of " + std::to_string(count);
      ASSERT_TRUE(outcome.exited) << when << ": killed by " << strsignal(outcome.signal) << "\n"
                                  << outcome.errors;
      EXPECT_EQ(outcome.code, 1) << when;
      EXPECT_EQ(outcome.errors, OUT_OF_MEMORY) << when;
      expectUntouched(c.kind, when);
      if (HasFailure()) return;
    }
    // One past the last: nothing fails, and the outputs are those of the run above.
    writeOldOutputs(c.kind);
    BinaryCall past = call(c.kind);
    past.binary = VORTANIX_FAILING_NEW_BINARY;
    past.environment.push_back("VORTANIX_FAIL_ALLOCATION=" + std::to_string(count + 1));
    BinaryRun outcome = runBinary(past);
    EXPECT_EQ(outcome.code, c.kind.code) << outcome.errors;
    EXPECT_EQ(outcome.errors, whole.errors);
    for (size_t i = 0; i < made.size(); ++i)
      EXPECT_EQ(readFile(folder.file(c.kind.outputs[i])), made[i]) << c.kind.outputs[i];
  }
}

INSTANTIATE_TEST_SUITE_P(LowMemory, EveryAllocation, ::testing::ValuesIn(FAILING_CASES),
                         [](const ::testing::TestParamInfo<FailingCase>& info) {
                           return std::string(info.param.name);
                         });

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORTANIX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VORTANIX_SANITIZED 1
#endif
#endif

// The game itself under an address-space limit (`ulimit -v`), stepped down a page at a time
// from the lowest limit at which the run succeeds to the highest at which the system's loader
// fails, before the game has begun (exit 127, which the game never gives). Each limit fails
// somewhere else: in the C library, libpng, SDL or the game; every one gives a single line and
// exit 1.
TEST_F(LowMemory, EveryAddressSpaceLimitEndsTheRunInOneLine) {
#ifdef VORTANIX_SANITIZED
  GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than any limit here";
#else
  constexpr rlim_t PAGE = 4096;
  constexpr int LOADER_FAILED = 127;
  for (const Kind* kind : {&HEADLESS, &WINDOW}) {
    SCOPED_TRACE(kind->what);
    auto attempt = [&](rlim_t limit) {
      writeOldOutputs(*kind);
      BinaryCall limited = call(*kind);
      limited.addressSpaceLimit = limit;
      return runBinary(limited);
    };
    // The lowest limit that lets the run succeed: between `fails` and `succeeds`.
    rlim_t succeeds = 64 << 20;
    while (attempt(succeeds).code != 0) {
      succeeds *= 2;
      ASSERT_LE(succeeds, rlim_t(4) << 30) << "no limit up to 4 GiB lets the run succeed";
    }
    rlim_t fails = 0;
    while (succeeds - fails > PAGE) {
      rlim_t middle = (fails + succeeds) / 2 / PAGE * PAGE;
      (attempt(middle).code == 0 ? succeeds : fails) = middle;
    }
    int failures = 0;
    for (rlim_t limit = fails; limit >= PAGE; limit -= PAGE) {
      BinaryRun outcome = attempt(limit);
      std::string when = "limit " + std::to_string(limit / 1024) + " KiB";
      ASSERT_TRUE(outcome.exited) << when << ": killed by " << strsignal(outcome.signal) << "\n"
                                  << outcome.errors;
      if (outcome.code == LOADER_FAILED) break;
      ++failures;
      EXPECT_EQ(outcome.code, 1) << when << ": " << outcome.errors;
      EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1)
          << when << ": " << outcome.errors;
      EXPECT_EQ(outcome.errors.rfind("vortanix: ", 0), 0u) << when << ": " << outcome.errors;
      expectUntouched(*kind, when);
      if (HasFailure()) return;
    }
    EXPECT_GT(failures, 0) << "no limit above the loader's made the run fail";
  }
#endif
}

}  // namespace

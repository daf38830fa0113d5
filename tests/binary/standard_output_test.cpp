// A result written on standard output (the help, the version, the best wins, a replay's
// outcome) that cannot go out, into a full disk or a closed standard output, is a failure told
// in one line, never reported as success.
#include <gtest/gtest.h>

#include <string>

#include "app_temp_files.h"
#include "binary_run.h"

TEST(StandardOutput, AResultThatCannotBeWrittenFailsInOneLine) {
  TempFolder folder;
  struct Case {
    const char* arguments;
    const char* what;
  };
  const Case cases[] = {
      {"--help", "the options"},
      {"--version", "the version"},
      {"--best", "the best wins"},
      {"--verify " VORTANIX_TEST_DATA "/win.replay", "the outcome"},
  };
  struct Output {
    bool closed;
    const char* reason;
  };
  const Output outputs[] = {{false, "No space left on device"}, {true, "Bad file descriptor"}};
  for (const Case& c : cases) {
    for (const Output& output : outputs) {
      BinaryCall call;
      call.folder = folder.path();
      call.arguments = words(c.arguments);
      call.environment = {"XDG_DATA_HOME=" + folder.file("data")};
      if (output.closed) {
        call.outputClosed = true;
      } else {
        call.outputFile = "/dev/full";
      }
      BinaryRun run = runBinary(call);
      EXPECT_EQ(run.code, 1) << c.arguments << (output.closed ? " >&-" : " >/dev/full");
      EXPECT_EQ(run.errors, std::string("vortanix: cannot write ") + c.what +
                                " to standard output: " + output.reason + "\n")
          << c.arguments;
    }
  }
}

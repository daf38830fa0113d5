#pragma once

// The program's exit codes, one table for every way it ends.
constexpr int EXIT_NORMAL = 0;         // Esc, the end of a script, the window closed
constexpr int EXIT_COULD_NOT_RUN = 1;  // no mouse driver, no window, an output not written
constexpr int EXIT_BAD_INPUT = 2;      // a bad command line or script, found before the run
constexpr int EXIT_NOT_VERIFIED = 3;   // a replay did not match one of its checks (it played on)
// A run stopped by signal N (SIGINT, SIGTERM, SIGHUP, SIGPIPE) without a window exits with
// 128 + N, as the shell reports a process the signal ended.
constexpr int exitCodeForSignal(int number) {
  return 128 + number;
}

// Thrown to end the program from deep inside the loop; the app layer catches it, flushes its
// outputs and returns the exit code. Nothing below the app layer calls exit().
struct ProgramEnd {
  int exitCode = EXIT_NORMAL;
  const char* reason = "";  // for standard error when exitCode is not EXIT_NORMAL
};

#pragma once

// How the game itself ends, as the exit code of the program (src/app/exit_status.h adds the
// app's own).
constexpr int EXIT_NORMAL = 0;         // Esc, the end of a script, the window closed
constexpr int EXIT_COULD_NOT_RUN = 1;  // no mouse driver, no window, an output not written
// A headless run stopped by signal N (SIGINT, SIGTERM, SIGHUP, SIGPIPE) exits with 128 + N, as
// the shell reports a process the signal ended.
constexpr int exitCodeForSignal(int number) {
  return 128 + number;
}

// Thrown to end the program from deep inside the loop; the app layer catches it, flushes its
// outputs and returns the exit code. Nothing below the app layer calls exit().
struct ProgramEnd {
  int exitCode = EXIT_NORMAL;
  const char* reason = "";  // for standard error when exitCode is not EXIT_NORMAL
};

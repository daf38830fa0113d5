#pragma once

// Thrown to end the program from deep inside the loop; the app layer catches it, flushes its
// outputs and returns the exit code. Nothing below the app layer calls exit().
struct ProgramEnd {
  int exitCode = 0;
  const char* reason = "";  // for standard error when exitCode is not 0
};

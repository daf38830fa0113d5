#pragma once

#include <cstdio>
#include <string>

// What a run writes as its result on standard output (the help, the version, the best wins,
// a replay's outcome) is a result only once it has all gone out: a full disk or a closed
// standard output is a failure, never reported as success.

// Flushes `out`: 0 when everything written to it went out, else the errno of the failure
// (EIO when none was kept). The stream's error is cleared, so that a later write is judged
// on its own.
int flushResult(std::FILE* out);

// The exit code of a run whose result, `what` ("the options"), went to `out`: `code` when it all
// went out; quietly 141 when the reader went away (a broken pipe), as a pipeline expects; else
// one line, "vortanix: cannot write WHAT to standard output: REASON", and 1.
int endStandardOutput(std::FILE* out, const std::string& what, int code);

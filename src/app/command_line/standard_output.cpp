/*
 * Turns the state of an output stream into a single errno value, then maps that value to the run's
 * exit code.
 */
#include "app/command_line/standard_output.h"

#include <cerrno>
#include <cstring>

#include "app/command_line/complaint.h"
#include "hosts/stop_signal.h"
#include "services/program_end.h"

int flushResult(std::FILE* out) {
  errno = 0;
  int fault = 0;
  // ferror also catches a write that failed earlier, when the flush itself has nothing left to
  // send.
  if (std::fflush(out) != 0 || std::ferror(out)) fault = errno != 0 ? errno : EIO;
  std::clearerr(out);
  return fault;
}

int endStandardOutput(std::FILE* out, const std::string& what, int code) {
  int fault = flushResult(out);
  if (fault == 0) return code;
  if (fault == EPIPE) return exitCodeForSignal(SIGPIPE);
  complain("cannot write " + what + " to standard output: " + std::strerror(fault));
  return EXIT_COULD_NOT_RUN;
}

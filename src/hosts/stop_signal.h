#pragma once

#include <csignal>

// Signals that stop a run cleanly: SIGINT, SIGTERM and SIGHUP, and SIGPIPE (an output whose
// reader went away). The handler only notes the signal; the device ends the run at its next
// frame mark (the window also during its waits, as when it is closed), so the outputs are
// written as of the last whole frame. On Windows the console's Ctrl+C, Ctrl+Break and close
// events are noted instead, by the numbers of the signals that mean the same
// (hosts/stop_signal_windows.cpp).

#ifdef _WIN32
// Windows' C library names neither.
inline constexpr int SIGHUP = 1;
inline constexpr int SIGPIPE = 13;
#endif

// Starts noting the signals (in place of their default, which kills the process).
void catchStopSignals();
// Gives the signals back the handling they had before, and forgets any noted.
void releaseStopSignals();
// The first signal noted since catchStopSignals(), or 0.
int stopSignal();

// Notes the signals for as long as it lives: from the start of a run until its outputs are in
// place, so that a signal while they are written cannot leave partial files behind.
class StopSignalsCaught {
 public:
  StopSignalsCaught() { catchStopSignals(); }
  ~StopSignalsCaught() { releaseStopSignals(); }
  StopSignalsCaught(const StopSignalsCaught&) = delete;
  StopSignalsCaught& operator=(const StopSignalsCaught&) = delete;
};

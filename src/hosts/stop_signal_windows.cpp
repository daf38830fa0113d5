#include <windows.h>

#include <atomic>
#include <csignal>

#include "hosts/stop_signal.h"

// Windows has no stop signals: its console tells a program of Ctrl+C, Ctrl+Break and the
// console window's closing (or the user's logging off, the system's shutting down) through a
// handler, which runs on a thread of its own. Each is noted as the signal that means the same
// on Linux, so the exit codes are the same: Ctrl+C and Ctrl+Break as SIGINT, the rest as
// SIGHUP (the terminal gone).

namespace {

std::atomic<int> noted{0};
bool caught = false;
// Set while the signals are caught; a closing console waits on it (see below).
HANDLE released = nullptr;

// How long a closing console is held for the outputs to be put in place: Windows ends the
// process itself some five seconds after the event.
constexpr DWORD CLOSE_WAIT_MS = 4500;

BOOL WINAPI noteConsoleEvent(DWORD event) {
  int number = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGHUP;
  int none = 0;
  noted.compare_exchange_strong(none, number);
  if (number == SIGHUP && released) {
    // The process ends when this returns: it waits until the run has put its outputs in place.
    WaitForSingleObject(released, CLOSE_WAIT_MS);
  }
  return TRUE;
}

}  // namespace

void catchStopSignals() {
  noted = 0;
  if (caught) return;
  caught = true;
  if (!released) released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (released) ResetEvent(released);
  SetConsoleCtrlHandler(noteConsoleEvent, TRUE);
}

void releaseStopSignals() {
  if (caught) {
    SetConsoleCtrlHandler(noteConsoleEvent, FALSE);
    if (released) SetEvent(released);
  }
  caught = false;
  noted = 0;
}

int stopSignal() {
  return noted;
}

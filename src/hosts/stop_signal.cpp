#include "hosts/stop_signal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t noted = 0;
constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int COUNT = sizeof SIGNALS / sizeof SIGNALS[0];
struct sigaction before[COUNT];
bool caught = false;

extern "C" void noteStopSignal(int number) {
  if (noted == 0) noted = number;
}

}  // namespace

void catchStopSignals() {
  noted = 0;
  if (caught) return;
  caught = true;
  for (int i = 0; i < COUNT; ++i) {
    int number = SIGNALS[i];
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted: a read or a write under way goes on; the run stops at the frame mark.
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, &before[i]);
  }
}

void releaseStopSignals() {
  if (caught) {
    for (int i = 0; i < COUNT; ++i)
      sigaction(SIGNALS[i], &before[i], nullptr);
  }
  caught = false;
  noted = 0;
}

int stopSignal() {
  return noted;
}

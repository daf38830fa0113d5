#include "hosts/script/virtual_device.h"

#include "hosts/stop_signal.h"
#include "services/program_end.h"

void VirtualDevice::waitUntil(double time) {
  if (time > time_) time_ = time;
  pacer_.waited(time);
}

void VirtualDevice::markFrame() {
  // A stop signal ends the run here, after the last whole frame.
  if (int number = stopSignal()) throw ProgramEnd{exitCodeForSignal(number), ""};
  double due = pacer_.markFrame(time_);
  if (due > time_) time_ = due;
}

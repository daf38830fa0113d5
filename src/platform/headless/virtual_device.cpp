/*
 * Waits and frame marks jump the clock forward, without sleeping.
 */
#include "platform/headless/virtual_device.h"

void VirtualDevice::waitUntil(double time) {
  if (time > time_) time_ = time;
  // Told even of times already past.
  pacer_.waited(time);
}

void VirtualDevice::markFrame() {
  double due = pacer_.markFrame(time_);
  if (due > time_) time_ = due;
}

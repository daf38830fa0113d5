#pragma once

#include <string>
#include <string_view>

#include "app/runs/replay_sink.h"
#include "services/device.h"

// One replay written into two sinks: a file (--record) and the window's memory (for the best
// wins). Every line goes to both; the memory takes every save, the file one save in its own
// interval, by `clock` (the device's). A file that fails is reported once, in one line, and
// left behind; the memory goes on.
class TeeReplaySink : public ReplaySink {
 public:
  TeeReplaySink(ReplaySink& file, ReplaySink& memory, Device& clock)
      : file_(file), memory_(memory), clock_(clock) {}

  void append(std::string_view lines) override;
  bool save(std::string_view growing, std::string& error) override;
  double saveInterval() const override { return 0; }
  bool close(std::string& error) override;

 private:
  ReplaySink& file_;
  ReplaySink& memory_;
  Device& clock_;
  bool fileFailed_ = false;
  bool fileSaved_ = false;
  double lastFileSave_ = 0;
};

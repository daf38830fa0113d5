#pragma once

#include <string>
#include <string_view>

#include "app/runs/replay_sink.h"
#include "files/output_file.h"

// A replay written into a file: into the partial file beside its name (see OutputFile), saved
// every SAVE_INTERVAL seconds at a line boundary, so that after a crash, a kill or a lost
// display that file is a replay of all but the last moments; put in place when it is
// closed. After a failed save, or a close that cannot place it, the partial file is kept with
// what was saved. A stream (a pipe, a terminal) gets only the lines written for good.
class ReplayFileSink : public ReplaySink {
 public:
  static constexpr double SAVE_INTERVAL = 0.5;

  // Creates the partial file. False and a message when it cannot.
  bool open(const std::string& path, std::string& error) { return own_.open(path, error); }
  // Writes into an output of a run instead, opened and put in place by its owner together with
  // the run's other outputs: no saves, nothing put in place at the close.
  void writeInto(OutputFile& file) {
    out_ = &file;
    borrowed_ = true;
  }

  void append(std::string_view lines) override;
  bool save(std::string_view growing, std::string& error) override;
  double saveInterval() const override { return SAVE_INTERVAL; }
  bool close(std::string& error) override;

 private:
  OutputFile own_;
  OutputFile* out_ = &own_;
  bool borrowed_ = false;
  bool failed_ = false;
};

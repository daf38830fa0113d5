#pragma once

#include <string>
#include <string_view>

#include "app/runs/replay_sink.h"

// A recording kept in memory as the page keeps it: the whole lines, and the growing line saved
// after them, which the next lines take the place of.
struct TextSink : ReplaySink {
  std::string lines;
  std::string tail;
  void append(std::string_view more) override {
    lines += more;
    tail.clear();
  }
  bool save(std::string_view growing, std::string&) override {
    tail = growing;
    return true;
  }
  double saveInterval() const override { return 0; }
  bool close(std::string&) override { return true; }
  std::string text() const { return lines + tail; }
};

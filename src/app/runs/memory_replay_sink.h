#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/runs/replay_sink.h"

// A replay kept in memory as it is written, in room taken up front, so that nothing allocates
// during play: the window's recording of every live game, from which the recording of a best
// win is taken. Once the room is spent it takes nothing more (full()); what it holds stays a
// whole replay of the play up to then.
class MemoryReplaySink : public ReplaySink {
 public:
  // About five hours of play at 70 frames a second with the mouse moving on every frame.
  static constexpr size_t ROOM = 32 * 1024 * 1024;

  explicit MemoryReplaySink(size_t room = ROOM);

  void append(std::string_view lines) override;
  bool save(std::string_view growing, std::string& error) override;
  double saveInterval() const override { return 0; }
  bool close(std::string&) override { return true; }

  // The replay as written so far (a copy: to be taken between rounds, not during play).
  std::string text() const;
  bool full() const { return full_; }

 private:
  std::string lines_;
  std::string growing_;
  bool full_ = false;
};

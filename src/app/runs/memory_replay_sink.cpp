#include "app/runs/memory_replay_sink.h"

namespace {

// Room for what a save writes after the lines for good (the lines held back after a frame,
// and the `frames` line still growing).
constexpr size_t GROWING_ROOM = 2048;

}  // namespace

MemoryReplaySink::MemoryReplaySink(size_t room) {
  lines_.reserve(room);
  growing_.reserve(GROWING_ROOM);
}

void MemoryReplaySink::append(std::string_view lines) {
  if (full_ || lines_.size() + lines.size() > lines_.capacity()) {
    full_ = true;
    return;
  }
  lines_.append(lines);
  growing_.clear();
}

bool MemoryReplaySink::save(std::string_view growing, std::string&) {
  if (!full_ && growing.size() <= growing_.capacity()) growing_.assign(growing);
  return true;
}

std::string MemoryReplaySink::text() const {
  return full_ ? lines_ : lines_ + growing_;
}

/*
 * Carries a run's outputs through two stages, one before the run and one after it. Outputs are
 * added first, because open() and commit() walk only what the deque already holds. check()
 * compares all the places before open() creates the first file, and commit() finishes every file
 * before placing one. A failure while opening, finishing or placing ends in discard() over the
 * whole set.
 */
#include "app/outputs/output_set.h"

#include <vector>

#include "services/quoted_text.h"

OutputFile& OutputSet::add(const char* option, const std::string& path) {
  outputs_.emplace_back(option, path);
  // A deque keeps references to its elements valid when it grows at the end, so files handed out
  // earlier survive later calls.
  return outputs_.back().file;
}

bool OutputSet::open(const std::string& input, std::string& error) {
  if (!check(input, error)) return false;
  for (Output& output : outputs_) {
    if (!output.file.open(output.path, error)) {
      discard();
      return false;
    }
  }
  return true;
}

bool OutputSet::check(const std::string& input, std::string& error) const {
  bool hasInput = !input.empty();
  OutputPlace script = hasInput ? placeOfInput(input) : OutputPlace{};
  std::vector<OutputPlace> places(outputs_.size());
  for (size_t i = 0; i < outputs_.size(); ++i) {
    const Output& output = outputs_[i];
    if (!checkOutputPlace(output.path, places[i], error)) return false;
    if (hasInput && samePlace(places[i], script)) {
      error = std::string(output.option) + " " + escapeText(output.path) + " is the script itself";
      return false;
    }
    // Looking only at earlier outputs meets each pair once.
    for (size_t j = 0; j < i; ++j) {
      if (samePlace(places[j], places[i])) {
        error = std::string(outputs_[j].option) + " and " + output.option + " name the same file " +
                escapeText(output.path);
        return false;
      }
    }
  }
  return true;
}

bool OutputSet::commit(std::string& error) {
  lastErrno_ = 0;
  for (Output& output : outputs_) {
    if (!output.file.finish(error)) {
      lastErrno_ = output.file.lastErrno();
      discard();
      return false;
    }
  }
  bool placed = true;
  for (Output& output : outputs_) {
    std::string failure;
    // Placing goes on after a failure, but only the first message and errno are kept.
    if (!output.file.place(failure) && placed) {
      // Every place was checked before the run: this takes a change made meanwhile.
      placed = false;
      error = failure;
      lastErrno_ = output.file.lastErrno();
    }
  }
  if (!placed) discard();
  return placed;
}

void OutputSet::discard() {
  for (Output& output : outputs_)
    output.file.discard();
}

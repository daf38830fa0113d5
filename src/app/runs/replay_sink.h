#pragma once

#include <string>
#include <string_view>

// Where a replay goes as it is written: a file (ReplayFileSink) or the page's memory. It is
// handed the lines written for good, in order, and now and then a save of the replay as played
// so far: those lines, then the `frames` line still growing (empty when none is), which the
// next lines written take the place of. Whenever it was saved, the replay reads as a whole one.
class ReplaySink {
 public:
  virtual ~ReplaySink() = default;

  // Lines written for good.
  virtual void append(std::string_view lines) = 0;
  // Saves the lines so far and `growing` after them. False and a message when it cannot; the
  // sink then takes nothing more, and keeps what it saved before.
  virtual bool save(std::string_view growing, std::string& error) = 0;
  // Seconds between saves; 0 for a sink that takes every change at once.
  virtual double saveInterval() const = 0;
  // The replay is written whole: put it in place. False and a message when it cannot (empty
  // when the failure was reported at its save already).
  virtual bool close(std::string& error) = 0;
};

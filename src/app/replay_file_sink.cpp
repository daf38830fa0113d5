#include "app/replay_file_sink.h"

#include <sys/types.h>

#include <cstdio>

#include "platform/quoted_text.h"

void ReplayFileSink::append(std::string_view lines) {
  if (out_.isOpen()) std::fwrite(lines.data(), 1, lines.size(), out_.file());
}

bool ReplayFileSink::save(std::string_view growing, std::string& error) {
  // The growing line is written at the end and flushed with the rest, then written over by
  // what comes next: a save never splits a line.
  off_t whole = ::ftello(out_.file());
  std::fwrite(growing.data(), 1, growing.size(), out_.file());
  if (!out_.flush(error, whole)) {
    failed_ = true;
    error +=
        "; the play goes on unrecorded (" + escapeText(out_.partPath()) + " holds it up to now)";
    return false;
  }
  if (!growing.empty()) ::fseeko(out_.file(), whole, SEEK_SET);
  return true;
}

bool ReplayFileSink::close(std::string& error) {
  if (failed_) {
    out_.keep();
    error.clear();
    return false;
  }
  if (out_.commit(error)) return true;
  if (!out_.partPath().empty()) {
    error += " (" + escapeText(out_.partPath()) + " holds the play up to the last save)";
    out_.keep();
  }
  return false;
}

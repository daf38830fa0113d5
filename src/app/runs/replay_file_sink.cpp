#include "app/runs/replay_file_sink.h"

#include <sys/types.h>

#include <cstdio>

#include "services/quoted_text.h"

void ReplayFileSink::append(std::string_view lines) {
  if (out_->isOpen()) std::fwrite(lines.data(), 1, lines.size(), out_->file());
}

bool ReplayFileSink::save(std::string_view growing, std::string& error) {
  // A file gets the growing line at its end, flushed with the rest, then written over by what
  // comes next: a save never splits a line. A stream (a pipe, a terminal) cannot be written
  // over: it gets only the lines written for good.
  if (borrowed_) return true;
  bool stream = out_->partPath().empty();
  off_t whole = stream ? -1 : ::ftello(out_->file());
  if (!stream) std::fwrite(growing.data(), 1, growing.size(), out_->file());
  if (!out_->flush(error, whole)) {
    failed_ = true;
    // What was saved stays: in the partial file, or already taken by the stream.
    error +=
        "; the play goes on unrecorded (" +
        (stream ? escapeText(out_->path()) + " got" : escapeText(out_->partPath()) + " holds") +
        " it up to now)";
    return false;
  }
  if (!stream && !growing.empty()) ::fseeko(out_->file(), whole, SEEK_SET);
  return true;
}

bool ReplayFileSink::close(std::string& error) {
  if (borrowed_) return true;
  if (failed_) {
    out_->keep();
    error.clear();
    return false;
  }
  if (out_->commit(error)) return true;
  if (!out_->partPath().empty()) {
    error += " (" + escapeText(out_->partPath()) + " holds the play up to the last save)";
    out_->keep();
  }
  return false;
}

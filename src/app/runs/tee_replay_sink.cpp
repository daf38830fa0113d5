/*
 * Forwards replay text to two sinks, where the memory's result decides a save and the file's
 * decides the close.
 */
#include "app/runs/tee_replay_sink.h"

#include "app/command_line/complaint.h"

void TeeReplaySink::append(std::string_view lines) {
  if (!fileFailed_) file_.append(lines);
  memory_.append(lines);
}

bool TeeReplaySink::save(std::string_view growing, std::string& error) {
  if (!memory_.save(growing, error)) return false;
  double now = clock_.now();
  // Until the first file save fileSaved_ is false, so that save does not wait for the interval.
  if (fileFailed_ || (fileSaved_ && now - lastFileSave_ < file_.saveInterval())) return true;
  fileSaved_ = true;
  lastFileSave_ = now;
  std::string fault;
  if (!file_.save(growing, fault)) {
    fileFailed_ = true;
    complain(fault);
  }
  return true;
}

bool TeeReplaySink::close(std::string& error) {
  std::string ignored;
  memory_.close(ignored);
  return file_.close(error);
}

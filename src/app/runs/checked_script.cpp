#include "app/runs/checked_script.h"

bool CheckedScript::openFile(const std::string& path) {
  path_ = path;
  name_ = path;
  if (!reader_.openFile(path) || !checkScript(reader_, summary_)) return false;
  // Read again from the start, from the file as it is now: it must be the one just checked.
  if (!reader_.openFile(path)) return false;
  reader_.expect(summary_.identity);
  return !reader_.failed();
}

bool CheckedScript::openText(const std::string& name, std::string_view text) {
  path_.clear();
  name_ = name;
  reader_.openText(name, text);
  if (!checkScript(reader_, summary_)) return false;
  reader_.openText(name, text);
  return true;
}

bool CheckedScript::next(ScriptCommand& command) {
  while (reader_.next(command)) {
    if (command.kind != ScriptCommand::Kind::CHECK) return true;
    if (checks_) checks_->checkRead(command);
  }
  if (reader_.fault() == ScriptFault::BAD_LINE) {
    // The same bytes passed the check: a bad line now means the file changed under the run.
    reader_.changed("changed while it was being played (line " +
                    std::to_string(reader_.lineNumber()) + " now reads: " + reader_.problem() +
                    ")");
  }
  return false;
}

bool CheckedScript::finish() {
  if (reader_.failed()) return false;
  if (path_.empty() || reader_.stillAsChecked()) return true;
  reader_.changed("changed while it was being played");
  return false;
}

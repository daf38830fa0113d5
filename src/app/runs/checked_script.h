#pragma once

#include <string>
#include <string_view>

#include "app/runs/replay_checks.h"
#include "app/runs/script_reader.h"

// An input script as every place that plays one uses it (the headless run, the window's
// replay, the page): checked whole before anything runs, then read again lazily as the game
// asks for answers, and refused as changed when it is no longer the file that was checked
// (replaced, grown, shrunk or rewritten), whenever that is noticed. Its check lines go to the
// replay's checks, never to the host.
class CheckedScript : public ScriptSource {
 public:
  // Checks the file and opens it again for the run. False when it cannot be read, breaks a
  // rule of the format, or changed between the two.
  bool openFile(const std::string& path);
  // The same over a script's text in memory, under `name` for messages. The text must
  // outlive the script.
  bool openText(const std::string& name, std::string_view text);

  // Hands the check lines read during the run to `checks` (may be null). They are no answers:
  // next() passes over them.
  void watchChecks(ReplayChecks* checks) { checks_ = checks; }

  bool next(ScriptCommand& command) override;
  // After the run: false (fault CHANGED) when the file is no longer the one checked, so that
  // a run that read a changed file never counts as a success.
  bool finish();

  const ScriptSummary& summary() const { return summary_; }
  // The file's name (or the text's), as messages show it.
  const std::string& name() const { return name_; }
  ScriptFault fault() const { return reader_.fault(); }
  bool failed() const { return reader_.failed(); }
  // The fault as one line: "cannot read script FILE: reason", "FILE:LINE: message" or
  // "script FILE changed ...".
  const std::string& message() const { return reader_.error(); }

 private:
  ScriptReader reader_;
  ScriptSummary summary_;
  std::string path_;
  std::string name_;
  ReplayChecks* checks_ = nullptr;
};

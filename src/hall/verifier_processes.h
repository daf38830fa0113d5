#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "hall/replay_judge.h"

// Plays sent replays in processes of their own. The game keeps its state process-wide (one
// game, one screen), so two runs cannot share a process; and a run that crashed or ran away
// must not take the server with it. Each run is played in a fresh child, forked by a small
// spawner that is itself forked at start-up, before the server makes any thread (forking a
// process with threads would copy locks other threads hold).
class VerifierProcesses {
 public:
  VerifierProcesses() = default;
  VerifierProcesses(const VerifierProcesses&) = delete;
  VerifierProcesses& operator=(const VerifierProcesses&) = delete;
  ~VerifierProcesses();

  // Forks the spawner. Call before any thread starts. False and a message when it cannot.
  bool start(std::string& error);
  // Plays `text` in a fresh process and waits for its verdict; any thread may call it. No
  // value, and a message, when the run could not be played (the process died, no process
  // could be made).
  std::optional<Verdict> judge(std::string_view text, std::string& error);

 private:
  int takeChannel(std::string& error);

  std::mutex spawnerLock_;
  int spawner_ = -1;  // the hall's end of the spawner's socket
  int spawnerPid_ = -1;
};

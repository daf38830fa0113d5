#pragma once

#include <string>

// What the hall's command line asks for.
struct HallOptions {
  std::string host = "127.0.0.1";
  unsigned short port = 8080;
  // "sqlite:PATH" or "postgresql://..."
  std::string database;
  std::string site;  // the page's folder; empty: no page
};

// What the hall's environment sets: the verifiers, their queue and the runs a client may send.
struct HallSettings {
  int verifiers = 0;      // threads playing runs at once: VORTANIX_HALL_VERIFIERS
  int queue = 0;          // runs waiting for one: VORTANIX_HALL_QUEUE
  int runsPerMinute = 0;  // from one address: VORTANIX_HALL_RUNS_PER_MINUTE (0: no limit)
};

// Reads the command line. False when the program should end at once, with `exitCode` (0 for
// --help and --version, 2 for a bad command line, after saying why on standard error).
bool parseHallOptions(int argc, char** argv, HallOptions& options, int& exitCode);
// Reads the environment's settings, with the defaults for what it does not set. False and a
// message when a setting is not a number in its range.
bool readHallSettings(HallSettings& settings, std::string& error);

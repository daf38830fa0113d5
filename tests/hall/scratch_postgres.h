#pragma once

#include <string>

// A PostgreSQL cluster of a test's own: made by initdb in a scratch folder, started by pg_ctl
// on a socket in that folder only (no TCP), as an unprivileged user (nobody, when the test runs
// as root), and stopped and removed when it goes.
class ScratchPostgres {
 public:
  ScratchPostgres();
  ~ScratchPostgres();
  ScratchPostgres(const ScratchPostgres&) = delete;
  ScratchPostgres& operator=(const ScratchPostgres&) = delete;

  // Whether the server's programs are installed (Debian's postgresql); the tests skip without.
  static bool installed();

  // The URL a hall is given.
  std::string url() const;
  // Stops the server (fast: sessions are cut) and starts it again, each waited for.
  void stop();
  void start();

 private:
  void run(const std::string& command) const;

  std::string folder_;
  bool running_ = false;
};

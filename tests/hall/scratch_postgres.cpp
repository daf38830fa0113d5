/*
 * Runs a PostgreSQL cluster of its own in a scratch folder, through the installed server's
 * command-line programs. The constructor creates the cluster and starts it; tests may stop and
 * start it again on the same data, and the destructor stops it before removing the folder.
 */
#include "scratch_postgres.h"

#include <glob.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

// The newest installed server's programs (/usr/lib/postgresql/VERSION/bin).
std::string serverPrograms() {
  glob_t found{};
  std::string folder;
  if (::glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &found) == 0) {
    std::vector<std::string> paths(found.gl_pathv, found.gl_pathv + found.gl_pathc);
    // The version starts after the 20 characters of "/usr/lib/postgresql/" and is compared as a
    // number: as text, 9 would come after 16.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
      return std::stoi(a.substr(20)) < std::stoi(b.substr(20));
    });
    // Cuts off the 6 characters of "pg_ctl" and keeps the slash, so a program's name can follow
    // directly.
    folder = paths.back().substr(0, paths.back().size() - 6);
  }
  ::globfree(&found);
  return folder;
}

// The server refuses to run as root: as root, its commands run as nobody.
std::string asServerUser() {
  return ::geteuid() == 0 ? "runuser -u nobody -- " : "";
}

}  // namespace

bool ScratchPostgres::installed() {
  return !serverPrograms().empty();
}

ScratchPostgres::ScratchPostgres() {
  char pattern[] = "/tmp/vortanix-hall-postgres-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("no scratch folder");
  folder_ = pattern;
  if (::geteuid() == 0) {
    passwd* nobody = ::getpwnam("nobody");
    // mkdtemp gives access to the owner alone, so nobody must own the folder to write in it.
    if (!nobody || ::chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
      throw std::runtime_error("cannot give the scratch folder to nobody");
    }
  }
  run("initdb --auth=trust --username=hall --no-sync --encoding=UTF8 --locale=C -D '" + folder_ +
      "/data' >'" + folder_ + "/initdb.log' 2>&1");
  start();
}

ScratchPostgres::~ScratchPostgres() {
  try {
    stop();
  } catch (const std::exception&) {
    // Gone already; the folder goes all the same.
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ScratchPostgres::run(const std::string& command) const {
  // Starts from / because the server's user may have no access to the test's current folder.
  std::string line = "cd / && " + asServerUser() + serverPrograms() + command;
  if (std::system(line.c_str()) != 0) {
    throw std::runtime_error("PostgreSQL: " + command + " failed (see " + folder_ + ")");
  }
}

void ScratchPostgres::start() {
  // Only the socket in the scratch folder; commits are synced, as a real server's are.
  run("pg_ctl -D '" + folder_ + "/data' -l '" + folder_ + "/server.log' -w -t 60 -o \"-k '" +
      folder_ + "' -c listen_addresses='' -c max_connections=60\" start >/dev/null");
  running_ = true;
}

void ScratchPostgres::stop() {
  if (!running_) return;
  // Cleared before the command, so that after a failed stop the destructor does not try again.
  running_ = false;
  run("pg_ctl -D '" + folder_ + "/data' -m fast -w -t 60 stop >/dev/null");
}

std::string ScratchPostgres::url() const {
  // A host that begins with a slash is the folder of the server's socket, not a machine's name.
  return "postgresql:///postgres?host=" + folder_ + "&user=hall";
}

#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The hall's settings in its environment (VORTANIX_HALL_...).
using HallEnvironment = std::map<std::string, std::string>;

// A hall server started by a test on a free loopback port, with its own scratch folder, and
// ended by it (SIGTERM) when it goes.
class HallProcess {
 public:
  // Starts the built server with these settings (VORTANIX_HALL_...) and extra options, and
  // waits for its serving line. `database` empty: an SQLite file in the scratch folder.
  explicit HallProcess(const HallEnvironment& settings = {}, std::string database = "",
                       std::vector<std::string> options = {});
  ~HallProcess();
  HallProcess(const HallProcess&) = delete;
  HallProcess& operator=(const HallProcess&) = delete;

  unsigned short port() const { return port_; }
  const std::string& folder() const { return folder_; }
  const std::string& database() const { return database_; }
  const std::string& servingLine() const { return servingLine_; }
  // Ends the server with `signal` and gives its wait status.
  int stop(int signal);

 private:
  std::string folder_;
  std::string database_;
  std::string servingLine_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
};

struct HttpAnswer {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// One request on a connection of its own.
HttpAnswer sendRequest(unsigned short port, const std::string& method, const std::string& target,
                       const std::string& body = "");
// Each (port, body) sent to POST /api/runs at once, on a connection of its own; the answers
// in the same order.
std::vector<HttpAnswer> postRunsAtOnce(
    const std::vector<std::pair<unsigned short, std::string>>& runs);
// A JSON string of `text` (quotes included), every byte as JSON needs it.
std::string quoteJson(const std::string& text);
// The body of a run sent under `name` with `key`.
std::string runBody(const std::string& name, const std::string& key, const std::string& replay);

// The game's recordings, made with the built game in a scratch folder: the same each time.
struct Recordings {
  std::string wonChecked;  // a won round, recorded by the game with its checks
  std::string wonPlain;    // the same answers as a script without checks
  std::string lost;        // a lost round
  std::string edited;      // the checked win with one answer changed after its first check
  std::string otherBuild;  // the checked win with one check as another build would give it
};
const Recordings& recordings();
std::string readWhole(const std::string& path);

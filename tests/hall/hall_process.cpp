/*
 * Runs the built hall server as a child process and speaks HTTP to it, so that tests see what a
 * client sees. The constructor forks the server and reads its output through a pipe until the
 * serving line tells the port; requests then go to that port, each on a connection of its own.
 * Stopping waits for the child, and the destructor does so before it removes the scratch folder.
 * The recordings that tests post are made once per process by running the game, then shared
 * read-only.
 */
#include "hall_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// A bound on waiting for the serving line, so that a broken server fails the test instead of
// hanging it.
constexpr int SERVING_WAIT_MS = 60'000;

// mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and not a
// string literal.
std::string makeScratchFolder() {
  char pattern[] = "/tmp/vortanix-hall-test-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("no scratch folder");
  return pattern;
}

}  // namespace

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The default database path uses folder_, which works because folder_ is declared before database_
// in the class and so is initialised first.
HallProcess::HallProcess(const HallEnvironment& settings, std::string database,
                         std::vector<std::string> options)
    : folder_(makeScratchFolder()),
      database_(database.empty() ? "sqlite:" + folder_ + "/hall.sqlite" : database) {
  int out[2];
  // Both ends close themselves at exec. The copy that dup2 makes as standard output does not
  // inherit the flag, so it is the one write end the server keeps.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  // Port 0 lets the system pick a free port, so servers can run side by side; the serving line is
  // the way to learn which one.
  std::vector<std::string> arguments = {VORTANIX_HALL_BINARY, "--listen", "127.0.0.1:0",
                                        "--database", database_};
  arguments.insert(arguments.end(), options.begin(), options.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    for (const auto& [name, value] : settings)
      ::setenv(name.c_str(), value.c_str(), 1);
    // The pointers lead into the strings of `arguments`, which must stay unchanged until execv;
    // execv also needs the closing null.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string line;
  pollfd wait{out[0], POLLIN, 0};
  // The line may come in pieces, so reading goes on until a newline. The bound holds for each
  // wait, not for the sum. With the parent's write end closed, a server that exits early gives a
  // read of 0 instead of a full wait.
  while (line.find('\n') == std::string::npos && ::poll(&wait, 1, SERVING_WAIT_MS) == 1) {
    char buffer[256];
    ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<size_t>(got));
  }
  ::close(out[0]);
  servingLine_ = line.substr(0, line.find('\n'));
  size_t at = servingLine_.find("http://127.0.0.1:");
  // Without a serving line the child must be ended here: the destructor does not run for an object
  // whose constructor throws.
  if (at == std::string::npos) {
    stop(SIGKILL);
    throw std::runtime_error("the hall did not start: " + servingLine_);
  }
  port_ = static_cast<unsigned short>(std::stoi(servingLine_.substr(at + 17)));
}

// Blocks until the child has ended. pid_ then becomes -1, so a second call, such as the
// destructor's after a test's own stop, signals nothing and returns 0. The status is waitpid's raw
// value, to be read with WIFEXITED and its kin.
int HallProcess::stop(int signal) {
  if (pid_ < 0) return 0;
  ::kill(pid_, signal);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

HallProcess::~HallProcess() {
  stop(SIGTERM);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

HttpAnswer sendRequest(unsigned short port, const std::string& method, const std::string& target,
                       const std::string& body) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  // A bound, so that a test fails instead of hanging.
  stream.expires_after(std::chrono::seconds(60));
  stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> request(http::string_to_verb(method), target, 11);
  request.set(http::field::host, "127.0.0.1");
  if (!body.empty()) {
    request.set(http::field::content_type, "application/json");
    request.body() = body;
  }
  // Sets Content-Length from the body, so it must come after the body is filled in.
  request.prepare_payload();
  // Asynchronous, under the stream's deadline, so that a server that never answers fails the
  // test instead of hanging it.
  beast::flat_buffer buffer;
  // A parser instead of a plain response, because its body limit can be raised, here to 64 MiB.
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 << 20);
  beast::error_code failed;
  // The read starts only once the write has succeeded. The handlers hold references to locals,
  // which is sound because io.run() returns only when no operation is left.
  http::async_write(stream, request, [&](beast::error_code error, size_t) {
    if (error) {
      failed = error;
      return;
    }
    http::async_read(stream, buffer, parser,
                     [&](beast::error_code read, size_t) { failed = read; });
  });
  io.run();
  if (failed) throw beast::system_error(failed);
  HttpAnswer answer;
  answer.status = static_cast<int>(parser.get().result_int());
  for (const auto& field : parser.get()) {
    std::string name(field.name_string());
    // Header names keep the sender's case on the wire; lowering them lets tests look up
    // "retry-after" directly. If a name comes twice, the last value stays.
    for (char& c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    answer.headers[name] = std::string(field.value());
  }
  answer.body = parser.get().body();
  beast::error_code ignored;
  stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  return answer;
}

std::vector<HttpAnswer> postRunsAtOnce(
    const std::vector<std::pair<unsigned short, std::string>>& runs) {
  std::vector<std::future<HttpAnswer>> sent;
  for (const auto& [port, body] : runs) {
    // Each request gets a thread of its own. The body is held by reference, so `runs` must outlive
    // the threads; the futures wait for them before this function is left, even when one throws.
    sent.push_back(std::async(std::launch::async, [port = port, &body = body] {
      return sendRequest(port, "POST", "/api/runs", body);
    }));
  }
  std::vector<HttpAnswer> answers;
  for (auto& answer : sent)
    answers.push_back(answer.get());
  return answers;
}

std::string quoteJson(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string runBody(const std::string& name, const std::string& key, const std::string& replay) {
  return "{\"name\":" + quoteJson(name) + ",\"key\":" + quoteJson(key) +
         ",\"replay\":" + quoteJson(replay) + "}";
}

namespace {

Recordings makeRecordings() {
  std::string folder = makeScratchFolder();
  std::string recorded = folder + "/won.replay";
  std::string command = std::string("'") + VORTANIX_BINARY + "' --headless --replay '" +
                        VORTANIX_TEST_DATA + "/win.replay' --record '" + recorded + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("the game did not record");
  Recordings made;
  made.wonChecked = readWhole(recorded);
  made.wonPlain = readWhole(std::string(VORTANIX_TEST_DATA) + "/win.replay");
  made.lost = readWhole(std::string(VORTANIX_TEST_DATA) + "/loss.replay");
  // After the first check (frame 60), the ship flies elsewhere: a later check fails.
  size_t firstCheck = made.wonChecked.find("\ncheck ");
  // `mouse` is the newline before the first mouse line after that check and `end` the one closing
  // it, so exactly one line is replaced and both newlines stay.
  size_t mouse = made.wonChecked.find("\nmouse ", firstCheck);
  size_t end = made.wonChecked.find('\n', mouse + 1);
  made.edited =
      made.wonChecked.substr(0, mouse + 1) + "mouse 320 240 left" + made.wonChecked.substr(end);
  // The same answers, one check's hash as another build would give it.
  size_t check = made.wonChecked.find("\ncheck ", firstCheck + 1);
  // "\ncheck " has 7 characters, so the search starts at the frame number and stops at the space
  // after it: in "check 120 HASH" this gives the H.
  size_t hash = made.wonChecked.find(' ', check + 7) + 1;
  made.otherBuild = made.wonChecked;
  // The length stays 16, and the second constant serves if the hash already equals the first, so
  // the replacement differs in any case.
  made.otherBuild.replace(hash, 16,
                          made.wonChecked.substr(hash, 16) == "0123456789abcdef"
                              ? "fedcba9876543210"
                              : "0123456789abcdef");
  std::filesystem::remove_all(folder);
  return made;
}

}  // namespace

const Recordings& recordings() {
  // Made at the first call, which C++ guards against concurrent callers. If making them throws,
  // the next call tries again.
  static const Recordings made = makeRecordings();
  return made;
}

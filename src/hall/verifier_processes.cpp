#include "hall/verifier_processes.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A run's processor time at most: far above what the frame limit takes, a backstop against a
// run that never ends.
constexpr rlim_t RUN_CPU_SECONDS = 300;
// The largest answer a run sends back (its messages are one line each).
constexpr uint64_t LARGEST_VERDICT = 1 << 20;
// The largest replay a child reads.
constexpr uint64_t LARGEST_REPLAY = 64 << 20;

bool writeAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t written = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool readAll(int fd, void* data, size_t size) {
  char* bytes = static_cast<char*>(data);
  while (size > 0) {
    ssize_t got = ::read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// A length and the bytes.
void putText(std::string& out, std::string_view text) {
  uint64_t size = text.size();
  out.append(reinterpret_cast<const char*>(&size), sizeof size);
  out.append(text);
}

template <typename T>
void putValue(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

bool readText(int fd, std::string& text, uint64_t largest) {
  uint64_t size = 0;
  if (!readAll(fd, &size, sizeof size) || size > largest) return false;
  text.resize(size);
  return size == 0 || readAll(fd, text.data(), size);
}

std::string encodeVerdict(const Verdict& verdict) {
  std::string out;
  putValue<uint8_t>(out, verdict.won);
  putValue(out, verdict.frames);
  putValue(out, verdict.shieldHits);
  putValue(out, verdict.seed);
  putValue<uint8_t>(out, verdict.madeBy.has_value());
  putText(out, verdict.madeBy.value_or(""));
  putText(out, verdict.refusal);
  return out;
}

bool readVerdict(int fd, Verdict& verdict) {
  uint8_t won = 0;
  uint8_t hasMadeBy = 0;
  std::string madeBy;
  if (!readAll(fd, &won, 1) || !readAll(fd, &verdict.frames, sizeof verdict.frames) ||
      !readAll(fd, &verdict.shieldHits, sizeof verdict.shieldHits) ||
      !readAll(fd, &verdict.seed, sizeof verdict.seed) || !readAll(fd, &hasMadeBy, 1) ||
      !readText(fd, madeBy, LARGEST_VERDICT) || !readText(fd, verdict.refusal, LARGEST_VERDICT)) {
    return false;
  }
  verdict.won = won != 0;
  if (hasMadeBy) verdict.madeBy = std::move(madeBy);
  return true;
}

// Dies with its parent, and leaves the terminal's Ctrl+C and the service manager's stop to the
// server, which finishes the runs it has started.
void followParent(pid_t parent) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(0);
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_IGN);
  std::signal(SIGHUP, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

// One run, in a fresh child: the replay in, the verdict out.
[[noreturn]] void runChild(int channel) {
  rlimit cpu{RUN_CPU_SECONDS, RUN_CPU_SECONDS};
  ::setrlimit(RLIMIT_CPU, &cpu);
  std::string text;
  if (!readText(channel, text, LARGEST_REPLAY)) ::_exit(1);
  std::string answer = encodeVerdict(judgeReplay(text));
  ::_exit(writeAll(channel, answer.data(), answer.size()) ? 0 : 1);
}

// One byte, and room for one descriptor beside it: what goes from the spawner to the server.
struct ChannelMessage {
  char byte = 0;
  iovec part{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};

  ChannelMessage() {
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
  }
  ChannelMessage(const ChannelMessage&) = delete;
  ChannelMessage& operator=(const ChannelMessage&) = delete;
};

// Hands `fd` over `socket`; a negative one as a byte alone (no descriptor could be made).
bool sendChannel(int socket, int fd) {
  ChannelMessage sent;
  if (fd >= 0) {
    cmsghdr* header = CMSG_FIRSTHDR(&sent.message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
  } else {
    sent.message.msg_control = nullptr;
    sent.message.msg_controllen = 0;
  }
  ssize_t done;
  do {
    done = ::sendmsg(socket, &sent.message, MSG_NOSIGNAL);
  } while (done < 0 && errno == EINTR);
  return done == 1;
}

int receiveChannel(int socket) {
  ChannelMessage received;
  ssize_t got;
  do {
    got = ::recvmsg(socket, &received.message, MSG_CMSG_CLOEXEC);
  } while (got < 0 && errno == EINTR);
  cmsghdr* header = got == 1 ? CMSG_FIRSTHDR(&received.message) : nullptr;
  if (!header || header->cmsg_type != SCM_RIGHTS) return -1;
  int fd = -1;
  std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
  return fd;
}

// The spawner: for each byte the server sends, a fresh child with a channel of its own, whose
// other end goes back to the server.
[[noreturn]] void runSpawner(int socket) {
  // Children are reaped by the system.
  std::signal(SIGCHLD, SIG_IGN);
  pid_t self = ::getpid();
  for (;;) {
    char request = 0;
    ssize_t got = ::read(socket, &request, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) ::_exit(0);
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      // No channel: the server sees no descriptor and says so.
      sendChannel(socket, -1);
      continue;
    }
    pid_t child = ::fork();
    if (child == 0) {
      ::close(socket);
      ::close(ends[0]);
      followParent(self);
      runChild(ends[1]);
    }
    ::close(ends[1]);
    sendChannel(socket, child < 0 ? -1 : ends[0]);
    ::close(ends[0]);
  }
}

}  // namespace

VerifierProcesses::~VerifierProcesses() {
  if (spawner_ >= 0) ::close(spawner_);
  if (spawnerPid_ > 0) ::waitpid(spawnerPid_, nullptr, 0);
}

bool VerifierProcesses::start(std::string& error) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    error = std::string("cannot make the verifiers' channel: ") + std::strerror(errno);
    return false;
  }
  pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid < 0) {
    error = std::string("cannot start the verifiers: ") + std::strerror(errno);
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  if (pid == 0) {
    ::close(ends[0]);
    followParent(parent);
    runSpawner(ends[1]);
  }
  ::close(ends[1]);
  spawner_ = ends[0];
  spawnerPid_ = pid;
  return true;
}

int VerifierProcesses::takeChannel(std::string& error) {
  std::lock_guard<std::mutex> hold(spawnerLock_);
  char request = 1;
  if (!writeAll(spawner_, &request, 1)) {
    error = "the verifiers have stopped";
    return -1;
  }
  int fd = receiveChannel(spawner_);
  if (fd < 0) error = "no process could be made for the run";
  return fd;
}

std::optional<Verdict> VerifierProcesses::judge(std::string_view text, std::string& error) {
  int channel = takeChannel(error);
  if (channel < 0) return std::nullopt;
  std::string job;
  putText(job, text);
  Verdict verdict;
  bool answered = writeAll(channel, job.data(), job.size()) && readVerdict(channel, verdict);
  ::close(channel);
  if (!answered) {
    error = "the run's process ended without a verdict";
    return std::nullopt;
  }
  return verdict;
}

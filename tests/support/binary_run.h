#pragma once

// Runs the built binary as a user would: each test that does goes through here.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app_temp_files.h"
#include "plain_user.h"

// How to run the binary: in `folder`, with `arguments` (passed as they are, no shell), standard
// input empty.
struct BinaryCall {
  std::filesystem::path folder;
  std::vector<std::string> arguments;
  // The program to run: the game unless a test names another build of it.
  std::string binary = VORTANIX_BINARY;
  // "NAME=value" entries added to its environment.
  std::vector<std::string> environment;
  // > 0: caps the size of every file it writes, as `ulimit -f` does (SIGXFSZ past it is left
  // to the program's own handling).
  rlim_t fileSizeLimit = 0;
  // > 0: caps its address space at this many bytes, as `ulimit -v` does.
  rlim_t addressSpaceLimit = 0;
  // >= 0: runs it as this user, in the group of the same number and no other (the tests run as
  // root, which may do this).
  int user = -1;
  // Standard output: captured when empty; else this file, kept as it is and written on after its
  // end, as an earlier write through the same redirection leaves it.
  std::string outputFile;
  // >= 0: standard output is a pipe of which only this many bytes are read before it is closed,
  // as by `| head -c N`.
  long outputBytesRead = -1;
  // Standard output closed, as by `>&-`.
  bool outputClosed = false;
  // > 0: a run still going after this many seconds is killed, so that a fault cannot hang the
  // suite.
  unsigned secondsAllowed = 0;
};

// What a run of the binary left: how it ended, what it wrote, and its peak memory.
struct BinaryRun {
  bool exited = false;  // false: killed by a signal (a crash)
  int code = -1;
  int signal = 0;  // the signal that killed it
  std::string errors;
  std::string output;
  long peakKilobytes = 0;
};

// The binary while it runs (started by startBinary); killed and waited for if the test lets it
// go unfinished.
class RunningBinary {
 public:
  explicit RunningBinary(const BinaryCall& call) : outputBytesRead_(call.outputBytesRead) {
    errors_ = captureFile(errorsPath_);
    if (call.outputFile.empty()) {
      output_ = captureFile(outputPath_);
    } else {
      output_ = open(call.outputFile.c_str(), O_WRONLY | O_CLOEXEC);
      if (output_ >= 0) lseek(output_, 0, SEEK_END);
    }
    int pipeEnds[2] = {-1, -1};
    if (outputBytesRead_ >= 0 && pipe2(pipeEnds, O_CLOEXEC) == 0) {
      close(output_);
      output_ = pipeEnds[1];
      pipe_ = pipeEnds[0];
    }
    child_ = fork();
    if (child_ == 0) runChild(call);
    close(errors_);
    close(output_);
  }
  ~RunningBinary() {
    if (!finished_ && child_ > 0) {
      kill(child_, SIGKILL);
      finish();
    }
  }
  RunningBinary(const RunningBinary&) = delete;
  RunningBinary& operator=(const RunningBinary&) = delete;

  // True once it has ended (it is then waited for).
  bool ended() {
    if (!finished_ && !ended_ && child_ > 0) ended_ = wait4(child_, &status_, WNOHANG, &usage_) > 0;
    return ended_ || child_ <= 0;
  }
  void stop(int number) { kill(child_, number); }

  // Waits for its end (reading its piped output first, if any) and tells how it went.
  BinaryRun finish() {
    BinaryRun run;
    if (pipe_ >= 0) run.output = readPipe();
    if (!ended_ && child_ > 0) ended_ = wait4(child_, &status_, 0, &usage_) == child_;
    finished_ = true;
    if (ended_) {
      run.exited = WIFEXITED(status_);
      run.code = run.exited ? WEXITSTATUS(status_) : -1;
      run.signal = WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
      run.peakKilobytes = usage_.ru_maxrss;
    }
    run.errors = takeFile(errorsPath_);
    if (!outputPath_.empty()) run.output = takeFile(outputPath_);
    return run;
  }

 private:
  // What it writes goes to files of their own outside its folder, which the test may list.
  static int captureFile(std::string& path) {
    path = (std::filesystem::temp_directory_path() / "vortanix-run-XXXXXX").string();
    return mkostemp(path.data(), O_CLOEXEC);
  }
  static std::string takeFile(const std::string& path) {
    std::string contents = readFile(path);
    std::filesystem::remove(path);
    return contents;
  }

  [[noreturn]] void runChild(const BinaryCall& call) {
    std::string binary = call.binary;
    std::vector<std::string> copies = call.arguments;
    std::vector<char*> argv{binary.data()};
    for (std::string& argument : copies)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (chdir(call.folder.c_str()) != 0) _exit(125);
    int nothing = open("/dev/null", O_RDONLY);
    if (errors_ < 0 || output_ < 0 || nothing < 0) _exit(125);
    dup2(nothing, 0);
    dup2(output_, 1);
    dup2(errors_, 2);
    if (call.outputClosed) close(1);
    for (const std::string& entry : call.environment) {
      size_t equals = entry.find('=');
      setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    if (call.fileSizeLimit > 0) {
      rlimit limit{call.fileSizeLimit, call.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (call.addressSpaceLimit > 0) {
      // After the environment, which allocates.
      rlimit limit{call.addressSpaceLimit, call.addressSpaceLimit};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (call.user >= 0 && !becomeUser(call.user)) _exit(125);
    if (call.secondsAllowed > 0) alarm(call.secondsAllowed);  // kept across exec
    execv(argv[0], argv.data());
    _exit(126);
  }

  std::string readPipe() {
    std::string taken;
    char block[4096];
    while (static_cast<long>(taken.size()) < outputBytesRead_) {
      size_t wanted = std::min(sizeof block, size_t(outputBytesRead_) - taken.size());
      ssize_t got = read(pipe_, block, wanted);
      if (got <= 0) break;
      taken.append(block, size_t(got));
    }
    close(pipe_);
    pipe_ = -1;
    return taken;
  }

  long outputBytesRead_;
  std::string errorsPath_;
  std::string outputPath_;
  int errors_ = -1;
  int output_ = -1;
  int pipe_ = -1;
  pid_t child_ = -1;
  bool ended_ = false;
  bool finished_ = false;
  int status_ = 0;
  rusage usage_{};
};

// Starts the binary; the test then watches it, stops it and finishes it.
inline RunningBinary startBinary(const BinaryCall& call) {
  return RunningBinary(call);
}

inline BinaryRun runBinary(const BinaryCall& call) {
  return RunningBinary(call).finish();
}

// Runs the binary in `folder` with `arguments`; `fileSizeLimit` as in BinaryCall.
inline BinaryRun runBinary(const std::filesystem::path& folder,
                           const std::vector<std::string>& arguments, rlim_t fileSizeLimit = 0) {
  BinaryCall call;
  call.folder = folder;
  call.arguments = arguments;
  call.fileSizeLimit = fileSizeLimit;
  return runBinary(call);
}

// A command line written as one string, split at blanks (for arguments without any; '' is an
// empty argument).
inline std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> result;
  std::istringstream in(line);
  for (std::string word; in >> word;)
    result.push_back(word == "''" ? "" : word);  // '' stands for an empty argument
  return result;
}

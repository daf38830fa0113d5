#pragma once

// Runs the built binary as a user would: each test that does goes through here.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app_temp_files.h"

// What a run of the binary left: how it ended, what it wrote, and its peak memory.
struct BinaryRun {
  bool exited = false;  // false: killed by a signal (a crash)
  int code = -1;
  std::string errors;
  std::string output;
  long peakKilobytes = 0;
};

// Runs the binary in `folder` with `arguments` (passed as they are, no shell), standard input
// empty; `fileSizeLimit` > 0 caps the size of every file it writes, as a full disk would
// (writes past it fail instead of stopping the program).
inline BinaryRun runBinary(const std::filesystem::path& folder,
                           const std::vector<std::string>& arguments, rlim_t fileSizeLimit = 0) {
  // What it writes goes to files of their own outside `folder`, which the test may list.
  auto captureFile = [](std::string& path) {
    path = (std::filesystem::temp_directory_path() / "vortanix-run-XXXXXX").string();
    return mkstemp(path.data());
  };
  std::string errorsPath;
  std::string outputPath;
  int errors = captureFile(errorsPath);
  int output = captureFile(outputPath);
  std::string binary = VORTANIX_BINARY;
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv{binary.data()};
  for (std::string& argument : copies)
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(125);
    int nothing = open("/dev/null", O_RDONLY);
    if (errors < 0 || output < 0 || nothing < 0) _exit(125);
    dup2(nothing, 0);
    dup2(output, 1);
    dup2(errors, 2);
    if (fileSizeLimit > 0) {
      rlimit limit{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);
    }
    execv(argv[0], argv.data());
    _exit(126);
  }
  if (errors >= 0) close(errors);
  if (output >= 0) close(output);
  BinaryRun run;
  int status = 0;
  rusage usage{};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    run.exited = WIFEXITED(status);
    run.code = run.exited ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
  }
  run.errors = readFile(errorsPath);
  run.output = readFile(outputPath);
  std::filesystem::remove(errorsPath);
  std::filesystem::remove(outputPath);
  return run;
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

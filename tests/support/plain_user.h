#pragma once

// Root reads and writes every file, and the tests run as root in CI: a test of a file its user
// may not read, or of a folder they may not write, runs that part as a plain user instead.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

// The user nobody, and its group of the same number.
constexpr int NOBODY = 65534;

// Gives up root for good: the user `id`, in the group of the same number and no other. False when
// the system refuses.
inline bool becomeUser(int id) {
  auto user = static_cast<uid_t>(id);
  return setgroups(0, nullptr) == 0 && setregid(user, user) == 0 && setreuid(user, user) == 0;
}

// Runs `work` as the owner of `folder` would and hands back what it returns: in this process for a
// plain user; for root, in a child process as nobody, to whom `folder` and everything in it then
// belong, as a user's own files do.
inline std::string asPlainUser(const std::filesystem::path& folder,
                               const std::function<std::string()>& work) {
  if (geteuid() != 0) return work();
  auto own = [](const std::filesystem::path& path) {
    return lchown(path.c_str(), NOBODY, NOBODY) == 0;
  };
  if (!own(folder)) return "cannot give " + folder.string() + " to nobody";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!own(entry.path())) return "cannot give " + entry.path().string() + " to nobody";
  }
  int channel[2];
  if (pipe(channel) != 0) return "no pipe for the run as nobody";
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (!becomeUser(NOBODY)) _exit(125);
    std::string told = work();
    for (size_t sent = 0; sent < told.size();) {
      ssize_t wrote = write(channel[1], told.data() + sent, told.size() - sent);
      if (wrote <= 0) _exit(126);
      sent += size_t(wrote);
    }
    _exit(0);  // nothing of the test's own (its folders) is cleaned up here
  }
  close(channel[1]);
  std::string told;
  char block[4096];
  for (ssize_t got; (got = read(channel[0], block, sizeof block)) > 0;)
    told.append(block, size_t(got));
  close(channel[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "the run as nobody failed (status " + std::to_string(status) + ")";
  }
  return told;
}

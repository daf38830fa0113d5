#include "files/output_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "files/file_system.h"
#include "files/write_stream.h"
#include "services/quoted_text.h"

namespace {

bool refuse(const std::string& path, const std::string& why, std::string& error) {
  error = "cannot write " + escapeText(path) + ": " + why;
  return false;
}

// The descriptor that a name of one of the caller's own open streams stands for (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N); -1 for any other name. Such a stream is written
// through wherever it leads: standard output sent to a file is still the stream the caller
// opened, and it is taken over as it is (a copy of the descriptor), so that what the caller
// wrote to it before is kept and its appending is respected.
int callerDescriptor(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
    std::string number = path.substr(prefix.size());
    if (number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(number.c_str());
  }
  return -1;
}

// Where a link points, as written in it.
std::string linkTarget(const std::string& path) {
  char target[PATH_MAX];
  ssize_t length = ::readlink(path.c_str(), target, sizeof target);
  return length > 0 ? std::string(target, size_t(length)) : std::string();
}

std::string realPath(const std::string& path) {
  // Freed however the copy ends (it may find no memory).
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
  if (!resolved) return path;
  return resolved.get();
}

}  // namespace

bool checkOutputPlace(const std::string& path, OutputPlace& place, std::string& error) {
  place = OutputPlace{};
  if (path.empty()) return refuse("\"\"", "an empty file name", error);
  struct stat info;
  bool exists = ::lstat(path.c_str(), &info) == 0;
  bool stream = exists && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
  if (exists && S_ISLNK(info.st_mode)) {
    struct stat target;
    bool reaches = ::stat(path.c_str(), &target) == 0;
    bool toStream = reaches && !S_ISDIR(target.st_mode) &&
                    (!S_ISREG(target.st_mode) || callerDescriptor(path) >= 0 ||
                     callerDescriptor(linkTarget(path)) >= 0);
    if (!toStream) {
      // Placing the file would replace the link; writing through it would put the target at
      // risk before the run has succeeded.
      return refuse(path, "it is a link (name the file it points to instead)", error);
    }
    info = target;
  }
  if (exists && S_ISDIR(info.st_mode)) return refuse(path, "it is a folder", error);
  if (exists) {
    place.exists = true;
    place.device = info.st_dev;
    place.inode = info.st_ino;
  }
  if (stream) {
    if (::access(path.c_str(), W_OK) != 0) return refuse(path, std::strerror(errno), error);
    place.stream = true;
    place.canonical = realPath(path);
    return true;
  }

  std::string name = nameOf(path);
  if (name.empty() || name == "." || name == "..") return refuse(path, "it is a folder", error);
  std::string folder = folderOf(path);
  struct stat folderInfo;
  if (::stat(folder.c_str(), &folderInfo) != 0) {
    return refuse(path, "folder " + escapeText(folder) + ": " + std::strerror(errno), error);
  }
  if (!S_ISDIR(folderInfo.st_mode))
    return refuse(path, escapeText(folder) + " is not a folder", error);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return refuse(path, "folder " + escapeText(folder) + ": " + std::strerror(errno), error);
  }
  size_t limit = nameLimit(folder);
  if (name.size() > limit) {
    return refuse(path, "the name is longer than " + std::to_string(limit) + " bytes", error);
  }
  uid_t self = ::geteuid();
  if (exists && (folderInfo.st_mode & S_ISVTX) && self != 0 && info.st_uid != self &&
      folderInfo.st_uid != self) {
    return refuse(path,
                  "it belongs to another user, and folder " + escapeText(folder) +
                      " lets only its owner replace it",
                  error);
  }
  place.canonical = realPath(folder) + "/" + name;
  return true;
}

OutputPlace placeOfInput(const std::string& path) {
  OutputPlace place;
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    place.canonical = realPath(path);
    place.exists = true;
    place.device = info.st_dev;
    place.inode = info.st_ino;
  }
  return place;
}

bool samePlace(const OutputPlace& a, const OutputPlace& b) {
  if (a.canonical == b.canonical) return true;
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

std::FILE* openOutputStream(const std::string& path, int& failure, std::string& error) {
  int fd;
  int caller = callerDescriptor(path);
  if (caller < 0) caller = callerDescriptor(linkTarget(path));
  if (caller >= 0) {
    fd = ::fcntl(caller, F_DUPFD_CLOEXEC, 0);
  } else {
    // Without O_NONBLOCK, opening a pipe that no program reads would wait for one forever.
    fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) {
      refuse(path, "no program is reading this pipe (start the reader first)", error);
      return nullptr;
    }
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  if (fd < 0) {
    refuse(path, std::strerror(errno), error);
    return nullptr;
  }
  std::FILE* stream = openWriteStream(fd, failure);
  if (!stream) {
    int code = errno;
    ::close(fd);
    refuse(path, std::strerror(code), error);
  }
  return stream;
}

/*
 * Wraps POSIX calls so that callers work with strings, descriptors and errno values instead of
 * system structures. The path helpers only cut text, while the rest go to the kernel and leave its
 * errno for the caller to read. Moves are built from steps that a file system may lack, and fall
 * back in order. Both status calls share one translation, and small reads check the open
 * descriptor rather than the name.
 */
#include "files/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

const char* const FOLDER_SEPARATORS = "/";

// "a/b" gives "a", "/x" gives "/" rather than an empty string, and a bare "x" gives ".", so the
// result can be opened as a folder.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

size_t nameLimit(const std::string& folder) {
  // pathconf gives -1 both for an error and for no fixed limit; either way NAME_MAX stands in.
  long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? size_t(limit) : size_t(NAME_MAX);
}

// The umask still takes bits away from 0666; setFileMode's fchmod is not subject to it.
int createNewFile(const std::string& path) {
  // O_EXCL: a name that holds anything, a link included, is never opened.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool setFileMode(int fd, mode_t mode) {
  return ::fchmod(fd, mode) == 0;
}

std::FILE* openFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool syncFile(int fd) {
  return ::fsync(fd) == 0;
}

bool cutFile(const std::string& path, off_t size) {
  return ::truncate(path.c_str(), size) == 0;
}

bool replaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Where the file system cannot say in one step that the name is free, a second name for the
// file does; where it has no second names either, a look first, then the move.
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // These two mean that the file system or kernel does not know the flag. Other errors, EEXIST
  // among them, are the answer itself, and trying another way would hide it.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // link fails with EEXIST when the target is taken, so the test and the new name are one step;
  // the old name goes only afterwards.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  if (::access(to.c_str(), F_OK) == 0) {
    // access has just succeeded and set no errno, so the promised EEXIST is put there by hand.
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void syncFolderOf(const std::string& path) {
  int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

bool removeFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

bool makeFolder(const std::string& path) {
  // Makes the last folder only: a missing parent fails with ENOENT.
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

int readLink(const std::string& path, std::string& target) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
  char text[PATH_MAX];
  ssize_t length = ::readlink(path.c_str(), text, sizeof text);
  // readlink cuts a long target without saying so, so a completely filled buffer counts as too
  // long.
  if (length <= 0 || size_t(length) == sizeof text) {
    if (length >= 0) errno = ENAMETOOLONG;
    return -1;
  }
  target.assign(text, size_t(length));
  return 1;
}

namespace {

void describe(const struct stat& info, FileStatus& status) {
  status.folder = S_ISDIR(info.st_mode);
  status.plain = S_ISREG(info.st_mode);
  status.device = uint64_t(info.st_dev);
  status.inode = uint64_t(info.st_ino);
  status.size = int64_t(info.st_size);
  status.modifiedSeconds = int64_t(info.st_mtim.tv_sec);
  status.modifiedNanoseconds = int64_t(info.st_mtim.tv_nsec);
  // Drops the file type bits: 0100644 becomes 0644.
  status.mode = info.st_mode & 07777;
}

}  // namespace

bool statusOfPath(const std::string& path, FileStatus& status) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  describe(info, status);
  return true;
}

bool statusOfFile(int fd, FileStatus& status) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  describe(info, status);
  return true;
}

int readSmallFile(const std::string& path, size_t limit, std::string& text) {
  // O_NONBLOCK lets the open of a pipe without a writer return at once, so that the kind check
  // below can refuse it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat status {};
  int fault = 0;
  if (::fstat(fd, &status) != 0) {
    fault = errno;
  } else if (S_ISDIR(status.st_mode)) {
    fault = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    fault = EINVAL;
  } else if (status.st_size > off_t(limit)) {
    fault = EFBIG;
  }
  text.clear();
  char buffer[4096];
  while (fault == 0) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fault = errno;
    if (got <= 0) break;
    text.append(buffer, size_t(got));
    // The size was checked before reading, but the file may grow meanwhile. After a fault `text`
    // may hold a part, so callers must look at the result first.
    if (text.size() > limit) fault = EFBIG;
  }
  ::close(fd);
  return fault;
}

std::string nameFault(const std::string&) {
  return "";
}

std::string environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

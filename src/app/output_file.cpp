/*
 * Writes an output under a temporary name in the destination's own folder and renames it over the
 * final name on commit, or writes straight through when the path is a link, device or pipe. An
 * open must succeed before a commit; discarding is harmless at any time and also runs from the
 * destructor and before each new open. An empty partial name is what marks a write-through output,
 * so commit and discard then skip the rename and the removal.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string folderOf(const std::string& path) {
  // "a/b/out.json" gives "a/b", "out.json" gives ".", and "/out.json" gives "/", because cutting
  // at the slash would leave an empty name.
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Output buffer for streamed files (traces can be long).
constexpr size_t OUTPUT_BUFFER = 1 << 16;

}  // namespace

bool isWrittenInPlace(const std::string& path) {
  struct stat info;
  // lstat looks at the link itself, so a link to a regular file counts as written in place. A
  // missing path does not.
  return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

OutputFile::~OutputFile() {
  discard();
}

bool OutputFile::open(const std::string& path, std::string& error) {
  discard();
  if (!checkWritablePlace(path, error)) return false;
  if (isWrittenInPlace(path)) {
    // Renaming over a link, a device or a pipe (such as /dev/stdout) would replace it with a
    // plain file: write through it instead.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
      error = "cannot write " + path + ": " + std::strerror(errno);
      return false;
    }
    path_ = path;
    return true;
  }
  // A name of this process's own beside the final one; O_EXCL never reuses another file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // For out.json in process 1234 the first try is out.json.1234-0.part; a name already taken
    // moves on to 1234-1.
    std::string candidate =
        path + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".part";
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = "cannot write " + path + ": " + std::strerror(errno);
      return false;
    }
    file_ = fdopen(fd, "w");
    if (!file_) {
      // The message is built before the cleanup calls, which may change errno.
      error = "cannot write " + path + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(candidate.c_str());
      return false;
    }
    // The buffer must be set before anything is written to the stream.
    std::setvbuf(file_, nullptr, _IOFBF, OUTPUT_BUFFER);
    path_ = path;
    partPath_ = candidate;
    return true;
  }
  error = "cannot write " + path + ": no free name for its partial file";
  return false;
}

bool OutputFile::commit(std::string& error) {
  if (!file_) {
    error = "cannot write " + path_ + ": not open";
    return false;
  }
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  int savedErrno = errno;
  // Closing can still report a failed write after a good flush. Its errno is taken only if nothing
  // failed earlier, so the first cause is the one reported.
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  // Cleared even on failure, because fclose ends the stream either way and a later discard must
  // not close it again.
  file_ = nullptr;
  if (partPath_.empty()) {
    if (!ok) error = "cannot write " + path_ + ": " + std::strerror(savedErrno);
    return ok;
  }
  if (ok && std::rename(partPath_.c_str(), path_.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    error = "cannot write " + path_ + ": " + std::strerror(savedErrno);
    ::unlink(partPath_.c_str());
  }
  partPath_.clear();
  return ok;
}

void OutputFile::discard() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!partPath_.empty()) {
    ::unlink(partPath_.c_str());
    partPath_.clear();
  }
}

bool checkWritablePlace(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "cannot write an output with an empty file name";
    return false;
  }
  struct stat info;
  // stat follows links, so a link to a folder is refused here, before the write-through case.
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = "cannot write " + path + ": it is a folder";
    return false;
  }
  if (isWrittenInPlace(path)) {
    if (::access(path.c_str(), W_OK) == 0) return true;
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string folder = folderOf(path);
  if (::stat(folder.c_str(), &info) != 0) {
    error = "cannot write " + path + ": folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "cannot write " + path + ": " + folder + " is not a folder";
    return false;
  }
  // For a regular file the folder's permission decides, since the rename replaces the folder's
  // entry and does not write into the old file.
  if (::access(folder.c_str(), W_OK) != 0) {
    error = "cannot write " + path + ": folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat first, second;
  // Device and inode together identify a file, so differently spelled paths match only when both
  // exist.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

/*
 * Builds a file under a partial name and moves it to its final name only once it is complete. The
 * order is create(), writes to file(), finish(), place(); writeFileWhole() runs all of it around a
 * caller's writer. A partPath_ that is not empty means the object still owns a partial file, which
 * discard() and so the destructor remove; place() and keep() give it up by clearing the name.
 */
#include "files/whole_file.h"

#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_system.h"
#include "files/partial_file.h"
#include "files/write_stream.h"
#include "services/quoted_text.h"

namespace {

// "cannot write PATH: why" (the reason of errno `code` when `why` is empty), errno `code`.
bool refuse(const std::string& path, int code, const std::string& why, std::string& error) {
  error = "cannot write " + escapeText(path) + ": " + (why.empty() ? std::strerror(code) : why);
  errno = code;
  return false;
}

}  // namespace

WholeFile::~WholeFile() {
  discard();
}

bool WholeFile::fail(int code) {
  // A code of 0 would read as no error, so it becomes EIO.
  lastErrno_ = code != 0 ? code : EIO;
  errno = lastErrno_;
  return false;
}

bool WholeFile::create(const std::string& path, mode_t mode) {
  discard();
  path_ = path;
  lastErrno_ = 0;
  int fd = createPartialFile(path, partPath_);
  if (fd < 0) return fail(errno);
  if (mode != 0 && !setFileMode(fd, mode)) {
    int code = errno;
    ::close(fd);
    discard();
    return fail(code);
  }
  // Until this succeeds the descriptor is closed by hand; from then on it goes with file_, and fd_
  // is reset wherever file_ is closed.
  file_ = openWriteStream(fd, writeFailure_);
  if (!file_) {
    int code = errno;
    ::close(fd);
    discard();
    return fail(code);
  }
  fd_ = fd;
  return true;
}

bool WholeFile::finish() {
  if (finished_) return true;
  if (!file_) return fail(lastErrno_);
  errno = 0;
  int code = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) {
    // The first write that failed says why, though the flush may have had nothing to write.
    code = writeFailure_ ? writeFailure_ : errno ? errno : EIO;
  } else if (!syncFile(fd_)) {
    // On the disk before it takes the name, so a crash soon after leaves it whole.
    code = errno;
  }
  // Closed even after a failed flush or sync; an error from closing counts only when nothing
  // failed before it, so the first cause is reported.
  int closed = std::fclose(file_);
  file_ = nullptr;
  fd_ = -1;
  if (code == 0 && closed != 0) code = errno;
  if (code != 0) return fail(code);
  finished_ = true;
  return true;
}

bool WholeFile::place(Placing placing) {
  if (!finished_) return fail(EINVAL);
  bool moved = placing == Placing::KEEP ? moveWithoutReplacing(partPath_, path_)
                                        : replaceFile(partPath_, path_);
  // partPath_ and finished_ stay as they are here, so the caller can try place() again or discard.
  if (!moved) return fail(errno);
  partPath_.clear();
  finished_ = false;
  // The new name is recorded in the folder, which needs its own sync to outlast a crash.
  syncFolderOf(path_);
  return true;
}

void WholeFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  fd_ = -1;
}

void WholeFile::discard() {
  close();
  if (!partPath_.empty()) removeFile(partPath_);
  partPath_.clear();
  finished_ = false;
}

void WholeFile::keep() {
  close();
  partPath_.clear();
  finished_ = false;
}

bool writeFileWhole(const std::string& path,
                    const std::function<bool(std::FILE*, std::string&)>& write, std::string& error,
                    Placing placing) {
  WholeFile out;
  if (!out.create(path)) return refuse(path, out.lastErrno(), "", error);
  std::string why;
  errno = 0;
  if (!write(out.file(), why)) {
    // A write that failed says why; otherwise the writer's own reason.
    int failure = out.writeFailure();
    // If the writer gives "bad width" with no failed write and errno 0, the code is EIO and the
    // message ends in "bad width"; after a write that failed with ENOSPC, that error's text
    // replaces the writer's.
    int code = failure != 0 ? failure : errno != 0 ? errno : EIO;
    out.discard();
    return refuse(path, code, failure != 0 ? "" : why, error);
  }
  if (!out.finish() || !out.place(placing)) {
    int code = out.lastErrno();
    out.discard();
    return refuse(path, code, placing == Placing::KEEP && code == EEXIST ? "exists" : "", error);
  }
  return true;
}

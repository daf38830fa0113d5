#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>

// What putting a file in place does to a file already under its name.
enum class Placing {
  REPLACE,  // the new file takes the name
  KEEP,     // the old one stays: placing fails with errno EEXIST
};

// A file written whole: into a partial file beside its final name (files/partial_file.h),
// synced to the disk, moved under its name in one step, and the folder synced, so that after
// a crash at any moment the name holds the old file or the new one, never a part of either.
// This is the one place where files are synced and put in place.
class WholeFile {
 public:
  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  // Removes the partial file unless it was placed or kept.
  ~WholeFile();

  // Creates the partial file for `path`, open for writing; `mode` (when not 0) is the
  // permissions the file gets instead of the usual ones. False and errno when it cannot.
  bool create(const std::string& path, mode_t mode = 0);
  // The stream to write into (files/write_stream.h).
  std::FILE* file() { return file_; }
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::string& partPath() const { return partPath_; }
  // The partial file's descriptor while it is open (-1 otherwise).
  int descriptor() const { return fd_; }
  // errno of the first write into file() that failed; 0 while none has.
  int writeFailure() const { return writeFailure_; }

  // Writes out what is buffered, syncs the partial file to the disk and closes it. False and
  // errno on a write failure (the file is then closed, the partial file still there).
  bool finish();
  // Puts the finished partial file under its name and syncs the folder. False and errno when
  // it cannot (EEXIST: KEEP, and the name is taken); the partial file is then still there.
  bool place(Placing placing = Placing::REPLACE);
  // Closes the partial file unfinished, after a failed write; discard() or keep() still
  // decide what becomes of it.
  void close();
  // Closes and removes the partial file.
  void discard();
  // Closes and leaves the partial file where it is, for good.
  void keep();
  // errno of the last failure.
  int lastErrno() const { return lastErrno_; }

 private:
  bool fail(int code);

  std::FILE* file_ = nullptr;
  int fd_ = -1;           // the partial file's descriptor, while file_ is open
  int writeFailure_ = 0;  // errno of the first failed write
  bool finished_ = false;
  std::string path_;
  std::string partPath_;
  int lastErrno_ = 0;
};

// Writes a file at `path` whole in one call: `write` fills the open file and gives false, and
// the reason, when it cannot. False and "cannot write PATH: reason" otherwise ("exists" when
// KEEP finds the name taken), with errno of the failure; nothing is then left behind.
bool writeFileWhole(const std::string& path,
                    const std::function<bool(std::FILE*, std::string&)>& write, std::string& error,
                    Placing placing = Placing::REPLACE);

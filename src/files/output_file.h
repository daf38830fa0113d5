#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "files/whole_file.h"

// Where an output goes, as found before the run.
struct OutputPlace {
  bool stream = false;    // a device or a pipe (such as /dev/stdout): written to as it is
  std::string canonical;  // the real folder and the name: two spellings of one file compare equal
  bool exists = false;    // the name holds a file now (then device and inode say which)
  dev_t device = 0;
  ino_t inode = 0;
};

// Checks, without creating anything, that an output can be written at `path` and put in place
// there at the end: a name that is not empty, not a folder, not a link (a link to a
// device or a pipe, such as /dev/stdout, is written through as a stream), in a folder that
// exists and may be written, short enough for its file system, and not a file of another user
// in a folder that keeps others from replacing it (sticky). False and a message otherwise.
bool checkOutputPlace(const std::string& path, OutputPlace& place, std::string& error);

// Where an input that was read stands (its real path and its inode), to be told apart from the
// outputs; an input that is not there any more stands nowhere.
OutputPlace placeOfInput(const std::string& path);

// True when two checked places are one file.
bool samePlace(const OutputPlace& a, const OutputPlace& b);

// An output of a run. A file is written whole (see files/whole_file.h): into a partial file
// beside its final name, put in place only when finished; a device or a pipe is written to as
// a stream.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the partial file unless it was placed or kept.
  ~OutputFile();

  // Checks the place and creates the partial file (or opens the stream; a pipe that no program
  // reads is refused rather than waited for). False and a message when it cannot.
  bool open(const std::string& path, std::string& error);
  std::FILE* file() { return whole_.isOpen() ? whole_.file() : stream_; }
  bool isOpen() const { return whole_.isOpen() || stream_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::string& partPath() const { return whole_.partPath(); }

  // Writes out what is buffered. Call it at a line boundary: should a later flush fail, the
  // partial file is cut back to `whole` bytes (what this one wrote, by default), so it stays a
  // run of complete lines. False and a message on failure (the file is then closed for
  // writing, and cut back to what the last flush kept).
  bool flush(std::string& error, off_t whole = -1);
  // Flushes, syncs a file to the disk and closes; the partial file waits for place(). False
  // and a message on any write failure.
  bool finish(std::string& error);
  // Puts the finished partial file in place under the final name (replacing what is there).
  bool place(std::string& error);
  bool commit(std::string& error) { return finish(error) && place(error); }
  // Closes and removes the partial file.
  void discard();
  // Closes and leaves the partial file where it is (what was written out stays readable).
  void keep();
  // errno of the last failure (EPIPE for a stream whose reader went away).
  int lastErrno() const { return lastErrno_; }

 private:
  // Takes over one of the caller's own streams or opens a device or a pipe.
  bool openStream(const std::string& path, std::string& error);
  bool fail(const std::string& what, int code, std::string& error);
  // Why writing failed: the first failed write's errno, else errno, else EIO.
  int writeFault() const;

  WholeFile whole_;              // a file
  std::FILE* stream_ = nullptr;  // a device or a pipe
  int streamFailure_ = 0;        // errno of the first failed write into stream_
  bool finished_ = false;
  std::string path_;
  off_t written_ = 0;  // bytes of the partial file known to be whole lines on the disk
  int lastErrno_ = 0;
};

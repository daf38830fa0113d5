#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

#include "files/output_place.h"
#include "files/whole_file.h"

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

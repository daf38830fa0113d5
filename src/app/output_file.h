#pragma once

#include <cstdio>
#include <string>

// A file written beside its final name and renamed into place when complete, so that a run
// that fails never leaves a half-written output behind. A path that is a link, a device or a
// pipe (such as /dev/stdout) is written through directly.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Discards the partial file unless commit() succeeded.
  ~OutputFile();

  // Creates the partial file; false and a message when the place cannot be written.
  bool open(const std::string& path, std::string& error);
  std::FILE* file() { return file_; }
  bool isOpen() const { return file_ != nullptr; }
  // Flushes, closes and renames into place; false and a message on any write failure.
  bool commit(std::string& error);
  // Closes and removes the partial file.
  void discard();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string partPath_;
};

// True when `path` exists as a link, a device or a pipe: renaming a file over it would replace
// it, so it is written through in place.
bool isWrittenInPlace(const std::string& path);

// Checks that a file can be created at `path` (its folder exists and is writable) without
// creating it; false and a message otherwise.
bool checkWritablePlace(const std::string& path, std::string& error);

// True when the two paths name one file (the same path, or the same file through links).
bool sameFile(const std::string& a, const std::string& b);

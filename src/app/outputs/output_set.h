#pragma once

#include <deque>
#include <string>

#include "files/output_file.h"

// The outputs of one run, checked together before it and committed together after it: every
// place is checked (none may be the input, no two may be one file) and every partial file
// created before anything runs; at the end they are all written out, and only when every one
// was written whole are they put in place. A run that fails replaces none of them.
class OutputSet {
 public:
  // An output named by `option` in messages; the file is open after open().
  OutputFile& add(const char* option, const std::string& path);
  // Checks every place and opens every output; false and the message of the first fault.
  // `input` (may be empty) is the file the run reads, which no output may be.
  bool open(const std::string& input, std::string& error);
  // The checks of open() alone: nothing is created or opened.
  bool check(const std::string& input, std::string& error) const;
  // Finishes every output and puts them all in place, or, when any cannot be written,
  // removes them all and gives the first failure.
  bool commit(std::string& error);
  // Removes every partial file.
  void discard();
  // errno of the failure commit() gave (EPIPE: a stream's reader went away).
  int lastErrno() const { return lastErrno_; }

 private:
  struct Output {
    Output(const char* option, const std::string& path) : option(option), path(path) {}
    const char* option;
    std::string path;
    OutputFile file;
  };
  std::deque<Output> outputs_;
  int lastErrno_ = 0;
};

/*
 * Sends one output to a partial file held by WholeFile or to a stream, as checkOutputPlace decides
 * in open(). The caller writes to file(), may call flush() between lines, then finish() and
 * place(). When a step after opening fails, fail() closes the output and cuts a partial file back
 * to written_, the length last recorded as good.
 */
#include "files/output_file.h"

#include <cerrno>
#include <cstring>

#include "files/file_system.h"
#include "services/quoted_text.h"

namespace {

// Output buffer for files (traces can be long).
constexpr size_t OUTPUT_BUFFER = 1 << 16;

bool refuse(const std::string& path, const std::string& why, std::string& error) {
  error = "cannot write " + escapeText(path) + ": " + why;
  return false;
}

}  // namespace

OutputFile::~OutputFile() {
  discard();
}

bool OutputFile::open(const std::string& path, std::string& error) {
  discard();
  OutputPlace place;
  if (!checkOutputPlace(path, place, error)) return false;
  path_ = path;
  finished_ = false;
  written_ = 0;
  lastErrno_ = 0;
  if (!place.stream) {
    if (!whole_.create(path)) return refuse(path, std::strerror(errno), error);
  } else if (!(stream_ = openOutputStream(path, streamFailure_, error))) {
    return false;
  }
  // Has to come before the first write, as setvbuf works only on a stream not yet used.
  std::setvbuf(file(), nullptr, _IOFBF, OUTPUT_BUFFER);
  return true;
}

// The cut follows the closing because fclose may still push buffered bytes out: with written_ at
// 4096 and 5000 bytes in the file, 4096 remain. The partial name is kept, so discard() or keep()
// can still follow.
bool OutputFile::fail(const std::string& what, int code, std::string& error) {
  lastErrno_ = code;
  error = "cannot " + what + " " + escapeText(path_) + ": " + std::strerror(code);
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  whole_.close();
  if (!whole_.partPath().empty()) {
    // Drop what did not fit: the file keeps only the lines written out whole.
    cutFile(whole_.partPath(), written_);
  }
  return false;
}

int OutputFile::writeFault() const {
  // Callers set errno to 0 before fflush, so an older error is not taken for this one.
  int failure = whole_.isOpen() ? whole_.writeFailure() : streamFailure_;
  return failure != 0 ? failure : errno != 0 ? errno : EIO;
}

bool OutputFile::flush(std::string& error, off_t whole) {
  if (!isOpen()) return false;
  errno = 0;
  if (std::fflush(file()) != 0 || std::ferror(file())) return fail("write", writeFault(), error);
  off_t at = whole >= 0 ? whole : ::ftello(file());
  if (at >= 0) written_ = at;
  return true;
}

bool OutputFile::finish(std::string& error) {
  if (finished_) return true;
  if (!isOpen()) {
    error =
        "cannot write " + escapeText(path_) + ": " + std::strerror(lastErrno_ ? lastErrno_ : EIO);
    return false;
  }
  errno = 0;
  if (std::fflush(file()) != 0 || std::ferror(file())) return fail("write", writeFault(), error);
  if (stream_) {
    int closed = std::fclose(stream_);
    // Cleared before the result is checked, so that fail() does not close the stream twice.
    stream_ = nullptr;
    if (closed != 0) return fail("write", errno, error);
  } else {
    // All of it is written now: a failure from here on cuts nothing off.
    FileStatus written;
    if (statusOfFile(whole_.descriptor(), written)) written_ = off_t(written.size);
    if (!whole_.finish()) return fail("write", whole_.lastErrno(), error);
  }
  finished_ = true;
  return true;
}

bool OutputFile::place(std::string& error) {
  if (!finished_) {
    error = "cannot write " + escapeText(path_) + ": not finished";
    return false;
  }
  // A stream has nothing to move, and neither has a file that was already placed.
  if (whole_.partPath().empty()) return true;
  if (!whole_.place(Placing::REPLACE)) return fail("write", whole_.lastErrno(), error);
  return true;
}

void OutputFile::discard() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  whole_.discard();
  finished_ = false;
}

void OutputFile::keep() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  whole_.keep();
  finished_ = false;
}

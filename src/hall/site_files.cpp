#include "hall/site_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

const char* const CONTENT_SECURITY_POLICY =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "img-src 'self' data: blob:; media-src 'self' blob:; connect-src 'self'; "
    "worker-src 'self'; object-src 'none'; base-uri 'none'; form-action 'self'; "
    "frame-ancestors 'none'";

namespace {

// The largest file served.
constexpr off_t LARGEST_FILE = 64 << 20;

struct KindOfFile {
  std::string_view ending;
  const char* contentType;
};

constexpr KindOfFile KINDS[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".wasm", "application/wasm"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".replay", "text/plain; charset=utf-8"},
};

// A path of plain names: no empty, '.' or '..' part, nothing hidden, no backslash, no
// escapes.
bool isPlainPath(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part.front() == '.') return false;
    for (char c : part) {
      if (c == '\\' || c == '%' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

std::optional<SiteFiles::File> SiteFiles::find(const std::string& target) const {
  if (folder_.empty()) return std::nullopt;
  std::string path = target.substr(0, target.find_first_of("?#"));
  if (path == "/") path = "/index.html";
  if (!isPlainPath(path)) return std::nullopt;
  const char* type = nullptr;
  for (const KindOfFile& kind : KINDS) {
    if (path.size() > kind.ending.size() && path.ends_with(kind.ending)) type = kind.contentType;
  }
  if (!type) return std::nullopt;
  int fd = ::open((folder_ + path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  File file{type, {}};
  bool whole =
      ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= LARGEST_FILE;
  if (whole) {
    file.bytes.resize(static_cast<size_t>(status.st_size));
    size_t done = 0;
    while (whole && done < file.bytes.size()) {
      ssize_t got = ::read(fd, file.bytes.data() + done, file.bytes.size() - done);
      whole = got > 0;
      if (whole) done += static_cast<size_t>(got);
    }
  }
  ::close(fd);
  if (!whole) return std::nullopt;
  return file;
}

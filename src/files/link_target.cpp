#include "files/link_target.h"

#include <cerrno>

#include "files/file_system.h"

namespace {

// Links followed before giving up, as the system does.
constexpr int MAX_LINKS = 40;

}  // namespace

std::string followLinks(const std::string& path) {
  std::string at = path;
  for (int i = 0; i < MAX_LINKS; ++i) {
    std::string named;
    int read = readLink(at, named);
    if (read == 0) return at;
    if (read < 0) return "";
    at = named.front() == '/' ? named : folderOf(at) + "/" + named;
  }
  errno = ELOOP;
  return "";
}

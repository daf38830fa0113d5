#include "files/partial_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr const char* SUFFIX = ".XXXXXX.part";
constexpr int SUFFIX_LENGTH = 5;  // ".part", after the random characters

// The longest name the folder's file system takes.

}  // namespace

size_t nameLimit(const std::string& folder) {
  long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? size_t(limit) : size_t(NAME_MAX);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int createPartialFile(const std::string& path, std::string& partPath) {
  std::string folder = folderOf(path);
  std::string name = nameOf(path);
  size_t limit = nameLimit(folder);
  size_t suffix = std::char_traits<char>::length(SUFFIX);
  if (limit <= suffix) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // Shortened at a byte; a cut UTF-8 character only makes the partial name look odd.
  if (name.size() > limit - suffix) name.resize(limit - suffix);
  std::string pattern = path.find('/') == std::string::npos ? name : folder + "/" + name;
  pattern += SUFFIX;
  int fd = ::mkostemps(pattern.data(), SUFFIX_LENGTH, O_CLOEXEC);
  if (fd < 0) return -1;
  // mkstemp makes the file private (0600); an output gets the usual permissions.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  partPath = pattern;
  return fd;
}

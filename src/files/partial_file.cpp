#include "files/partial_file.h"

#include <cerrno>
#include <random>
#include <utility>

#include "files/file_system.h"

namespace {

// What follows the output's name: a dot, the drawn characters, ".part".
constexpr size_t DRAWN = 6;
constexpr const char* PART = ".part";
constexpr size_t SUFFIX_LENGTH = 1 + DRAWN + 5;
// Names drawn before giving up: a folder where this many are taken is not a chance collision.
constexpr int TRIES = 100;

constexpr const char* LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string drawRandomName() {
  static std::random_device random;
  std::uniform_int_distribution<int> letter(0, 61);
  std::string drawn;
  for (size_t i = 0; i < DRAWN; ++i)
    drawn += LETTERS[letter(random)];
  return drawn;
}

PartialNameSource& nameSource() {
  static PartialNameSource source = drawRandomName;
  return source;
}

}  // namespace

void setPartialNameSource(PartialNameSource source) {
  nameSource() = source ? std::move(source) : PartialNameSource(drawRandomName);
}

int createPartialFile(const std::string& path, std::string& partPath) {
  std::string folder = folderOf(path);
  std::string name = nameOf(path);
  size_t limit = nameLimit(folder);
  if (limit <= SUFFIX_LENGTH) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // Shortened at a byte; a cut UTF-8 character only makes the partial name look odd.
  if (name.size() > limit - SUFFIX_LENGTH) name.resize(limit - SUFFIX_LENGTH);
  std::string stem = path.substr(0, path.size() - nameOf(path).size()) + name;
  for (int i = 0; i < TRIES; ++i) {
    std::string tried = stem + "." + nameSource()().substr(0, DRAWN) + PART;
    int fd = createNewFile(tried);
    if (fd >= 0) {
      // Moved, not copied: an allocation that fails now would leave the file unnamed.
      partPath = std::move(tried);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// A small file system of its own, full or nearly, mounted in a folder (needs root: CI and the
// development machine run the tests as root); `mounted()` is false, with the reason, elsewhere.
class SmallDisk {
 public:
  // `size` as tmpfs takes it ("64k", "2m").
  explicit SmallDisk(const std::string& path, const std::string& size = "64k") : path_(path) {
    std::filesystem::create_directory(path_);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
      reason_ =
          std::string("cannot mount a tmpfs for the full-disk cases: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(path_.c_str());
  }
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  // Fills the disk to its last byte, leaving `spare` bytes free (about).
  void fill(size_t spare = 0) {
    std::string filler = path_ + "/filler";
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> block(512, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    if (spare > 0) ::truncate(filler.c_str(), std::filesystem::file_size(filler) - spare);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string reason_;
  bool mounted_ = false;
};

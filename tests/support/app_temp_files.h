/*
 * Gives a test a scratch directory that lasts as long as its TempFolder, plus helpers to inspect
 * files.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A folder of its own for one test's files, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vortanix-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real path only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    // Takes the removal error, since an exception leaving a destructor would end the run.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& contents) const {
    std::string path = file(name);
    // The temporary stream closes with this statement, so the contents are flushed before the
    // return.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Files in `folder` whose names end in ".part".
inline std::vector<std::string> partialFiles(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // "a.part" (6 characters) counts; a bare ".part" (5) does not.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) found.push_back(name);
  }
  return found;
}

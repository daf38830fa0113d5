// The partial file every output is written through before it is put in place.
#include "files/partial_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/settings/settings_file.h"
#include "app_temp_files.h"
#include "files/output_file.h"
#include "files/screen_png.h"
#include "services/display.h"

namespace {

namespace fs = std::filesystem;

TEST(PartialFile, IsANewFileBesideItsNameWithAShortEnoughName) {
  TempFolder folder;
  std::string target = folder.file("shot.png");
  std::string first, second;
  int a = createPartialFile(target, first);
  int b = createPartialFile(target, second);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ::close(a);
  ::close(b);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(target + ".", 0), 0u) << first;
  EXPECT_EQ(first.substr(first.size() - 5), ".part");
  std::string longest = folder.file(std::string(255, 'x'));
  std::string part;
  int c = createPartialFile(longest, part);
  ASSERT_GE(c, 0) << std::strerror(errno);
  ::close(c);
  EXPECT_EQ(fs::path(part).filename().string().size(), 255u);
}

// Draws the names given, in turn, and the last one from then on; the random names return
// when it goes.
class DrawnNames {
 public:
  explicit DrawnNames(std::vector<std::string> names) : names_(std::move(names)) {
    setPartialNameSource([this] { return names_[std::min(next_++, names_.size() - 1)]; });
  }
  ~DrawnNames() { setPartialNameSource(nullptr); }

 private:
  std::vector<std::string> names_;
  size_t next_ = 0;
};

// A link planted at the very name the partial file will take is never written through, by any
// writer: another name is drawn, or, when every one drawn is taken, nothing is written.
TEST(PartialFile, ALinkAtTheNameItDrawsIsNeverFollowed) {
  struct Writer {
    const char* name;
    std::function<bool(const std::string&, std::string&)> write;
  };
  const Writer writers[] = {
      {"a screenshot",
       [](const std::string& path, std::string& error) {
         return writeScreenPng(displayScreen(), path, error);
       }},
      {"an output of a run",
       [](const std::string& path, std::string& error) {
         OutputFile out;
         return out.open(path, error) && std::fputs("{}\n", out.file()) >= 0 && out.commit(error);
       }},
      {"the settings",
       [](const std::string& path, std::string& error) {
         return writeSetting(path, "mute", "true", error);
       }},
  };
  for (const Writer& writer : writers) {
    TempFolder folder;
    std::string other = folder.write("other.txt", "keep me\n");
    std::string target = folder.file("out");
    std::string planted = target + ".AAAAAA.part";
    fs::create_symlink(other, planted);
    std::string error;
    {
      DrawnNames names({"AAAAAA"});
      EXPECT_FALSE(writer.write(target, error)) << writer.name;
      EXPECT_NE(error.find(target + ": File exists"), std::string::npos) << writer.name << error;
      EXPECT_FALSE(fs::exists(target)) << writer.name;
    }
    {
      DrawnNames names({"AAAAAA", "BBBBBB"});
      EXPECT_TRUE(writer.write(target, error)) << writer.name << ": " << error;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << writer.name;
      EXPECT_GT(fs::file_size(target), 0u) << writer.name;
    }
    EXPECT_EQ(readFile(other), "keep me\n") << writer.name;
    std::error_code noLink;
    EXPECT_EQ(fs::read_symlink(planted, noLink), other) << writer.name;
    EXPECT_EQ(partialFiles(folder.path()), std::vector<std::string>{"out.AAAAAA.part"})
        << writer.name;
  }
}

}  // namespace

/*
 * Draws on the display, saves it through the PNG writer and checks the result from outside, by
 * decoding the file with libpng and by listing the folder it went into. Each test works in a
 * folder of its own, made before it and removed after it, so an exact listing also shows up stray
 * or half-written files. The failure tests check the returned flag, the error text and what is
 * left on disk.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "display_test_helpers.h"
#include "files/screen_png.h"

namespace {

namespace fs = std::filesystem;

class ScreenPng : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // The process id keeps test programs running at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("vortanix-png-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A file of three bytes, "old", in the folder.
  std::string oldFile(const std::string& name) const {
    std::string path = (folder / name).string();
    std::FILE* old = std::fopen(path.c_str(), "w");
    std::fputs("old", old);
    std::fclose(old);
    return path;
  }

  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    // The iterator gives no fixed order, so the result suits comparison with at most one expected
    // name; two or more would need sorting first.
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename());
    return names;
  }

  fs::path folder;
};

struct ReadImage {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> pixels;
};

// Returns false if the file can't be opened or libpng reports an error; in the second case the
// image may be partly filled.
bool readPng(const std::string& path, ReadImage& image) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handlers given, libpng reports an error by jumping back here, so this must stand
  // before the first call that reads.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_get_IHDR(png, info, &image.width, &image.height, &image.bitDepth, &image.colourType, nullptr,
               nullptr, nullptr);
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  // Without a palette in the file the count stays 0 and the list empty. Entries are packed as
  // 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
  for (int i = 0; i < count; ++i) {
    image.palette.push_back((uint32_t(colours[i].red) << 16) | (colours[i].green << 8) |
                            colours[i].blue);
  }
  image.pixels.resize(size_t(image.width) * image.height);
  for (png_uint_32 y = 0; y < image.height; ++y)
    png_read_row(png, &image.pixels[y * image.width], nullptr);
  // Reads on to the end of the file, so damage after the last row also fails the read.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

TEST_F(ScreenPng, RoundTripKeepsSizePaletteAndEveryPixel) {
  // Sixteen stripes of 40 pixels span x from 0 to 639, so every palette index occurs in the
  // picture.
  for (int colour = 0; colour < 16; ++colour)
    fillBox(at(colour * 40, 0), at(colour * 40 + 39, 479), colour);
  drawCircle(at(320, 240), 100, 14);
  locateText(10, 10);
  printText("ROUND TRIP");
  std::string path = (folder / "shot.png").string();
  std::string error;
  ASSERT_TRUE(writeScreenPng(displayScreen(), path, error)) << error;

  ReadImage image;
  ASSERT_TRUE(readPng(path, image));
  EXPECT_EQ(image.width, png_uint_32(SCREEN_WIDTH));
  EXPECT_EQ(image.height, png_uint_32(SCREEN_HEIGHT));
  EXPECT_EQ(image.bitDepth, 8);
  EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(image.palette, std::vector<uint32_t>(STANDARD_PALETTE.begin(), STANDARD_PALETTE.end()));
  EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), displayScreen().begin()));
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"shot.png"});
}

TEST_F(ScreenPng, OverwritesAnOlderFile) {
  std::string path = oldFile("shot.png");
  std::string error;
  ASSERT_TRUE(writeScreenPng(displayScreen(), path, error)) << error;
  ReadImage image;
  EXPECT_TRUE(readPng(path, image));
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"shot.png"});
}

// F12's screenshots keep a file that took the name meanwhile, and say so.
TEST_F(ScreenPng, KeepsAFileThatHasTheNameWhenAskedTo) {
  std::string path = oldFile("shot.png");
  std::string error;
  // Cleared so that the EEXIST below can only come from this call.
  errno = 0;
  EXPECT_FALSE(writeScreenPng(displayScreen(), path, error, PngPlacing::KEEP));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(error, "cannot write " + path + ": exists");
  EXPECT_EQ(fs::file_size(path), 3u);
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"shot.png"});
  // With the name free again, the same mode must write normally.
  fs::remove(path);
  ASSERT_TRUE(writeScreenPng(displayScreen(), path, error, PngPlacing::KEEP)) << error;
  ReadImage image;
  EXPECT_TRUE(readPng(path, image));
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"shot.png"});
}

TEST_F(ScreenPng, FailsCleanlyWhereItCannotWrite) {
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  fs::create_directories(folder / "taken.png");
  // Reasons are matched as parts of the message, so "directory" is enough for the second case.
  const Case cases[] = {
      {"missing folder", (folder / "no-such-folder" / "shot.png").string(),
       "No such file or directory"},
      {"a folder of that name", (folder / "taken.png").string(), "directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(writeScreenPng(displayScreen(), c.path, error)) << c.name;
    EXPECT_NE(error.find(c.path), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    // Nothing is left behind: only the folder made for the second case.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"taken.png"}) << c.name;
    EXPECT_TRUE(fs::is_empty(folder / "taken.png")) << c.name;
  }
}

// An image the encoder refuses leaves nothing behind either.
TEST_F(ScreenPng, AnImageThatCannotBeEncodedLeavesNothing) {
  std::string path = (folder / "icon.png").string();
  // The width of 0 is what gets refused: the folder exists and the name is free.
  uint8_t pixels[4] = {};
  std::string error;
  EXPECT_FALSE(writeIndexedPng(pixels, 0, 4, path, error));
  EXPECT_EQ(error, "cannot write " + path + ": no image of 0 x 4 pixels");
  EXPECT_TRUE(filesInFolder().empty());
}

}  // namespace

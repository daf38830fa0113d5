// The folders made, one after another, on the way to a folder.
#include "files/folders_down_to.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FoldersDownTo, NamesEachFolderFromTheTopDown) {
  struct Case {
    std::string folder;
    std::vector<std::string> folders;
  };
  const Case cases[] = {
      {"/home/me/.local/share/vortanix",
       {"/home", "/home/me", "/home/me/.local", "/home/me/.local/share",
        "/home/me/.local/share/vortanix"}},
      {"data/vortanix", {"data", "data/vortanix"}},
      {"vortanix", {"vortanix"}},
      {"/", {"/"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(foldersDownTo(c.folder), c.folders) << c.folder;
  }
}

}  // namespace

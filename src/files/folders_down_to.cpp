/*
 * Cuts the path before each separator after the first character; with none left, npos makes substr
 * return it whole.
 */
#include "files/folders_down_to.h"

#include "files/file_system.h"

std::vector<std::string> foldersDownTo(const std::string& folder) {
  std::vector<std::string> folders;
  for (size_t end = folder.find_first_of(FOLDER_SEPARATORS, 1);;
       end = folder.find_first_of(FOLDER_SEPARATORS, end + 1)) {
    folders.push_back(folder.substr(0, end));
    if (end == std::string::npos) return folders;
  }
}

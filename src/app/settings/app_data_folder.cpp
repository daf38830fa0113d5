/*
 * Accepts APPDATA only when it names a folder that is there, and otherwise gives a reason, which
 * missingUserFolder repeats on Windows.
 */
#include "app/settings/app_data_folder.h"

#include "files/file_system.h"
#include "services/quoted_text.h"

std::string appDataFolder(std::string& why) {
  std::string folder = environmentVariable("APPDATA");
  if (folder.empty()) {
    why = "APPDATA is not set";
    return "";
  }
  FileStatus status;
  if (!statusOfPath(folder, status) || !status.folder) {
    why = "APPDATA names no folder (" + escapeText(folder) + ")";
    return "";
  }
  return folder;
}

std::string missingUserFolder(const std::string& unsetVariables) {
#ifdef _WIN32
  (void)unsetVariables;
  std::string why;
  appDataFolder(why);
  // Empty when the folder was found, as `why` is written only on failure.
  return why;
#else
  return unsetVariables;
#endif
}

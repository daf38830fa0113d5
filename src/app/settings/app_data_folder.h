#pragma once

#include <string>

// The folder of the user's own program data on Windows, %APPDATA% (the settings and the best
// wins go in vortanix\ there): "" when APPDATA is not set or names no folder, and `why` then
// says which.
std::string appDataFolder(std::string& why);

// Why there is no folder for the user's files, in this system's words: on Windows what
// appDataFolder says, elsewhere `unsetVariables` (which variables are not set).
std::string missingUserFolder(const std::string& unsetVariables);

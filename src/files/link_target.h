#pragma once

#include <string>

// The file that `path` names in the end: `path` itself or, when it is a link (or a chain of
// them, as tools that manage such files keep them), the file the last one names, which need
// not exist yet. A relative link is read from its own folder. "" and errno (ELOOP for a chain
// that never ends) when it cannot be told. Writing there, not over `path`, keeps a link a
// link.
std::string followLinks(const std::string& path);

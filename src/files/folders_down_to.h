#pragma once

#include <string>
#include <vector>

// The folders from the top of `folder` down to `folder` itself, in the order they are made:
// a/b/c gives a, a/b and a/b/c; a leading separator stays with the first (/a, /a/b).
std::vector<std::string> foldersDownTo(const std::string& folder);

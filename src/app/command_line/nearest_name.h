#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Suggestions for a mistyped name (an option, a script command, a key name): the one known
// name nearest to what was typed, by edits and by beginnings, with case left aside.

// Edits (insert, delete, replace, swap two neighbours) between two names.
size_t editDistance(std::string_view a, std::string_view b);

// The known name nearest to `typed`: at most two edits away (and fewer than `typed` has
// letters), or one that starts with what was typed, or one that what was typed starts with
// (both at least three letters long). "" when none is near, or when two are equally near.
std::string nearestName(std::string_view typed, const std::vector<std::string_view>& names);

// The names as a message lists them: "a, b and c".
std::string listNames(const std::vector<std::string_view>& names, const char* last = " and ");

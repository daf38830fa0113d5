#pragma once

#include <optional>
#include <string>
#include <string_view>

// Name rules: 1 to 24 characters (letters, digits, space, '-', '_', '.'), no space at either
// end. Letters and digits are ASCII's: nothing else can look like another name or turn text
// around. No value when `name` is a good one, else why not.
std::optional<std::string> nameFault(std::string_view name);
// The name as names are compared: two names that differ only by case are one name.
std::string foldName(std::string_view name);

// Key rules: 16 to 128 printable ASCII characters. No value when `key` is a good one.
std::optional<std::string> keyFault(std::string_view key);

// A fresh random salt for a name's key.
std::string makeSalt();
// The salted hash a key is kept as, keyed with the server's secret.
std::string hashKey(std::string_view key, std::string_view salt, std::string_view secret);
// Whether `key` is the one `keyHash` was made from, in time that does not depend on where
// they differ.
bool keyMatches(std::string_view key, std::string_view salt, std::string_view keyHash,
                std::string_view secret);

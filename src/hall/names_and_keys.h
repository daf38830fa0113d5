#pragma once

#include <optional>
#include <string>
#include <string_view>

// A name as the hall keeps it.
struct Name {
  std::string shown;  // as sent, in Unicode's composed form (NFC): what the boards show
  std::string fold;   // compatibility forms and case folded away (NFKC, case folding): unique
};

// Name rules: UTF-8, 1 to 24 characters (code points of the composed form) that are letters,
// digits, space, '-', '_' or '.', no space at either end; a combining mark follows a letter.
// Nothing invisible and nothing that turns text around. The name, or no value and why not in
// `fault`.
std::optional<Name> readName(std::string_view sent, std::string& fault);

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

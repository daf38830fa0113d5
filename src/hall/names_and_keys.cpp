#include "hall/names_and_keys.h"

#include <sodium.h>
#include <unicase.h>
#include <unictype.h>
#include <uninorm.h>
#include <unistr.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace {

constexpr size_t LONGEST_NAME = 24;
// No good name takes more bytes as sent: each of its characters is made of four code points
// at most (its canonical decomposition), of four bytes each.
constexpr size_t LONGEST_SENT_NAME = LONGEST_NAME * 4 * 4;
constexpr size_t SHORTEST_KEY = 16;
constexpr size_t LONGEST_KEY = 128;
constexpr size_t SALT_SIZE = 16;
constexpr size_t KEY_HASH_SIZE = 32;

const uint8_t* bytesOf(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

// Text libunistring made (malloc'd, or null when out of memory) as a string.
std::string takeText(uint8_t* made, size_t size) {
  std::unique_ptr<uint8_t, decltype(&std::free)> owned(made, &std::free);
  if (!made) throw std::bad_alloc();
  return std::string(reinterpret_cast<const char*>(made), size);
}

// Why one character of a composed name cannot be in a name, if it cannot. `afterLetter`:
// whether the character before it is a letter or a mark on one.
std::optional<std::string> characterFault(ucs4_t c, bool afterLetter) {
  if (uc_is_property_bidi_control(c)) {
    return "a name has no characters that change the direction of text";
  }
  // Zero-width spaces and joiners, soft hyphens, fillers that are letters but show nothing.
  if (uc_is_property_default_ignorable_code_point(c) ||
      uc_is_general_category(c, uc_general_category_or(UC_CONTROL, UC_FORMAT)) ||
      uc_is_general_category(c,
                             uc_general_category_or(UC_LINE_SEPARATOR, UC_PARAGRAPH_SEPARATOR))) {
    return "a name has no invisible or control characters";
  }
  if (c == ' ' || c == '-' || c == '_' || c == '.') return std::nullopt;
  if (uc_is_general_category(c, UC_SPACE_SEPARATOR)) return "a name's spaces are plain spaces";
  if (uc_is_general_category(c, UC_LETTER) || uc_is_general_category(c, UC_DECIMAL_DIGIT_NUMBER)) {
    return std::nullopt;
  }
  if (uc_is_general_category(
          c, uc_general_category_or(UC_NON_SPACING_MARK, UC_COMBINING_SPACING_MARK))) {
    if (afterLetter) return std::nullopt;
    return "a name's accents and other marks follow a letter";
  }
  return "a name has only letters, digits, spaces, '-', '_' and '.'";
}

}  // namespace

std::optional<Name> readName(std::string_view sent, std::string& fault) {
  if (sent.empty() || sent.size() > LONGEST_SENT_NAME) {
    fault = "a name has 1 to 24 characters";
    return std::nullopt;
  }
  if (u8_check(bytesOf(sent), sent.size()) != nullptr) {
    fault = "a name is UTF-8 text";
    return std::nullopt;
  }
  Name name;
  size_t size = 0;
  uint8_t* composed = u8_normalize(UNINORM_NFC, bytesOf(sent), sent.size(), nullptr, &size);
  name.shown = takeText(composed, size);
  const uint8_t* text = bytesOf(name.shown);
  size_t characters = u8_mbsnlen(text, name.shown.size());
  if (characters == 0 || characters > LONGEST_NAME) {
    fault = "a name has 1 to 24 characters";
    return std::nullopt;
  }
  bool afterLetter = false;
  // By length, not to a NUL: a NUL is a control character like the others.
  for (size_t at = 0; at < name.shown.size();) {
    ucs4_t c = 0;
    at += static_cast<size_t>(u8_mbtouc(&c, text + at, name.shown.size() - at));
    if (auto bad = characterFault(c, afterLetter)) {
      fault = *bad;
      return std::nullopt;
    }
    afterLetter = uc_is_general_category(c, uc_general_category_or(UC_LETTER, UC_MARK));
  }
  if (name.shown.front() == ' ' || name.shown.back() == ' ') {
    fault = "a name neither starts nor ends with a space";
    return std::nullopt;
  }
  // Case folded with compatibility forms decomposed and composed again (Unicode's
  // compatibility caseless match): "ADA", "ada" and full-width "ａｄａ" fold alike. Unicode
  // keeps this fold of a text of assigned characters the same in every later version, and a
  // name holds only assigned ones (the others are no letters), so a stored fold stays the
  // name's when the library is newer.
  uint8_t* folded = u8_casefold(text, name.shown.size(), nullptr, UNINORM_NFKC, nullptr, &size);
  name.fold = takeText(folded, size);
  return name;
}

std::optional<std::string> keyFault(std::string_view key) {
  if (key.size() < SHORTEST_KEY || key.size() > LONGEST_KEY)
    return "a key has 16 to 128 characters";
  for (char c : key) {
    if (c < ' ' || c > '~') return "a key has only printable ASCII characters";
  }
  return std::nullopt;
}

std::string makeSalt() {
  std::string salt(SALT_SIZE, '\0');
  randombytes_buf(salt.data(), salt.size());
  return salt;
}

std::string hashKey(std::string_view key, std::string_view salt, std::string_view secret) {
  // BLAKE2b keyed with the secret, over the salt and the key: without the secret a stolen
  // table cannot be searched for keys, and the salt makes equal keys hash apart.
  crypto_generichash_state state;
  crypto_generichash_init(&state, reinterpret_cast<const unsigned char*>(secret.data()),
                          secret.size(), KEY_HASH_SIZE);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(salt.data()),
                            salt.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  std::string hash(KEY_HASH_SIZE, '\0');
  crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(hash.data()), hash.size());
  return hash;
}

bool keyMatches(std::string_view key, std::string_view salt, std::string_view keyHash,
                std::string_view secret) {
  std::string made = hashKey(key, salt, secret);
  return keyHash.size() == made.size() &&
         sodium_memcmp(made.data(), keyHash.data(), made.size()) == 0;
}

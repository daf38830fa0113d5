#include "hall/names_and_keys.h"

#include <sodium.h>

namespace {

constexpr size_t LONGEST_NAME = 24;
constexpr size_t SHORTEST_KEY = 16;
constexpr size_t LONGEST_KEY = 128;
constexpr size_t SALT_SIZE = 16;
constexpr size_t KEY_HASH_SIZE = 32;

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_' || c == '.';
}

}  // namespace

std::optional<std::string> nameFault(std::string_view name) {
  if (name.empty() || name.size() > LONGEST_NAME) return "a name has 1 to 24 characters";
  for (char c : name) {
    if (!isNameCharacter(c)) {
      return "a name has only letters (A to Z), digits, spaces, '-', '_' and '.'";
    }
  }
  if (name.front() == ' ' || name.back() == ' ')
    return "a name neither starts nor ends with a space";
  return std::nullopt;
}

std::string foldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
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

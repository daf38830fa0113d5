/*
 * Builds the key table as JSON text, the named keys first and then each plain character under its
 * own name, and hands it to the page in one call.
 */
#include "hosts/web/page_keys.h"

#include <emscripten.h>

#include <string>

#include "services/key_table.h"

// The table as JSON: [{"name": "esc", "text": [27, 0], "length": 1}, ...].
EM_JS(void, pageUseKeys, (const char* json),
      { VortanixPage.useKeys(JSON.parse(UTF8ToString(json))); });

namespace {

void appendEntry(std::string& json, std::string_view name, const KeyPress& press) {
  // A size above 1 means an entry already follows the opening bracket.
  if (json.size() > 1) json += ',';
  json += "{\"name\":\"";
  for (char c : name) {
    // A bare quote or backslash in a name would break JSON.parse.
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  // Without the cast a byte above 127 could be written as a negative number.
  json += "\",\"text\":[" + std::to_string(static_cast<unsigned char>(press.text[0])) + ',' +
          std::to_string(static_cast<unsigned char>(press.text[1])) +
          "],\"length\":" + std::to_string(press.length) + '}';
}

std::string keyTableJson() {
  std::string json = "[";
  for (const NamedKey& key : NAMED_KEYS) {
    appendEntry(json, key.name, key.press);
  }
  for (int code = 0; code < 128; ++code) {
    char c = static_cast<char>(code);
    if (!isPlainCharacter(c)) continue;
    KeyPress press;
    press.text[0] = c;
    press.length = 1;
    appendEntry(json, std::string_view(&c, 1), press);
  }
  return json + ']';
}

}  // namespace

void handKeysToPage() {
  pageUseKeys(keyTableJson().c_str());
}

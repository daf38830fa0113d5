/*
 * Writes the bindings' words and the table of controls as two JSON texts and hands them to the
 * page's script, which parses them. Both come from one BindingWords, so they describe the same
 * bindings.
 */
#include "hosts/web/page_controls.h"

#include <emscripten.h>

#include <string>

#include "hosts/controls.h"

// The table as JSON: [{"way": "mouse", "name": "Mouse", "input": "...", "action": "..."}, ...].
EM_JS(void, pageUseControls, (const char* json),
      { VortanixPage.useControls(JSON.parse(UTF8ToString(json))); });
// The words for each way in use: {"mouse": {"begin": "...", "newRound": "..."}, ...}.
EM_JS(void, pageUseWords, (const char* json),
      { VortanixPage.useWords(JSON.parse(UTF8ToString(json))); });

namespace {

// The texts are plain ASCII; quotes and backslashes are escaped.
void appendText(std::string& json, const char* key, const char* text) {
  // `key` is written unescaped, so it must hold no quotes or backslashes. `text` must not be null,
  // nor hold control characters, which JSON.parse rejects.
  json += '"';
  json += key;
  json += "\":\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') json += '\\';
    json += *c;
  }
  json += '"';
}

std::string controlsJson(const BindingWords& bound) {
  std::string json = "[";
  for (const Control& control : controls()) {
    if ((control.places & IN_PAGE) == 0) continue;
    // Tests what has been written, not the loop's position, so skipped controls leave no stray
    // comma.
    if (json.size() > 1) json += ',';
    json += '{';
    appendText(json, "way", wayKey(control.way));
    json += ',';
    appendText(json, "name", wayName(control.way));
    json += ',';
    appendText(json, "input", bound.input(control));
    json += ',';
    appendText(json, "action", control.action);
    json += '}';
  }
  return json + ']';
}

std::string wordsJson(const BindingWords& bound) {
  std::string json = "{";
  for (ControlWay way : {ControlWay::MOUSE, ControlWay::PAD, ControlWay::TOUCH}) {
    if (json.size() > 1) json += ',';
    json += '"';
    json += wayKey(way);
    json += "\":{";
    appendText(json, "begin", bound.begin(way));
    json += ',';
    appendText(json, "newRound", bound.newRound(way));
    json += '}';
  }
  return json + '}';
}

}  // namespace

void handControlsToPage(const Bindings& bindings) {
  BindingWords bound(bindings);
  // The temporary string lives until the call returns, and UTF8ToString has copied it into a
  // JavaScript string by then.
  pageUseWords(wordsJson(bound).c_str());
  pageUseControls(controlsJson(bound).c_str());
}

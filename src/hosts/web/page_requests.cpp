#include "hosts/web/page_requests.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

#include "hosts/web/hash_text.h"

// The page side holds the requests and the recording; these calls go through its bridge
// (web/bridge.js).

// 0: nothing asked yet; 1: a live game; 2: a replay (then its name and text wait in the page).
EM_JS(int, pageTakeRequest, (), { return VortanixPage.takeRequest(); });
// The replay's bytes as they are (a NUL or a byte that is not UTF-8 is the script's to judge).
EM_JS(char*, pageRequestBytes, (int* length), {
  var bytes = VortanixPage.requestBytes();
  var copy = _malloc(bytes.length + 1);
  if (copy == 0) return 0;  // too large for the memory the page can have
  HEAPU8.set(bytes, copy);
  HEAP32[length >> 2] = bytes.length;
  return copy;
});
EM_JS(char*, pageRequestName, (), {
  var name = VortanixPage.requestName();
  var size = lengthBytesUTF8(name) + 1;
  var copy = _malloc(size);
  stringToUTF8(name, copy, size);
  return copy;
});
// A live game's own seed; NaN when it has none.
EM_JS(double, pageRequestSeed, (), { return VortanixPage.requestSeed(); });
EM_JS(void, pageStarted, (), { VortanixPage.started(); });
EM_JS(void, pageEnded, (int exitCode, const char* reason, const char* screen),
      { VortanixPage.ended(exitCode, UTF8ToString(reason), UTF8ToString(screen)); });
EM_JS(int, pageStopAsked, (), { return VortanixPage.stopRequested() ? 1 : 0; });
EM_JS(void, pageRecordingStarted, (), { VortanixPage.recordingStarted(); });
EM_JS(void, pageRecordingLines, (const char* text, int length, int tail),
      { VortanixPage.recordingLines(UTF8ToString(text, length), tail != 0); });

EM_JS(void, pageRoundWon, (double frames, int shieldHits, const char* closing, int length),
      { VortanixPage.roundWon(frames, shieldHits, UTF8ToString(closing, length)); });
EM_JS(void, pageReplayOutcome, (const char* line, int length),
      { VortanixPage.replayOutcome(UTF8ToString(line, length)); });

namespace {

// How often the page is asked for a game while none runs.
constexpr unsigned REQUEST_POLL_MS = 50;

std::string takeRequestName() {
  char* copy = pageRequestName();
  std::string name = copy;
  std::free(copy);
  return name;
}

bool takeRequestBytes(std::string& bytes) {
  int length = 0;
  char* copy = pageRequestBytes(&length);
  if (!copy) return false;
  bytes.assign(copy, static_cast<size_t>(length));
  std::free(copy);
  return true;
}

}  // namespace

PageRequest nextPageRequest() {
  int kind;
  while ((kind = pageTakeRequest()) == 0)
    emscripten_sleep(REQUEST_POLL_MS);
  PageRequest request;
  request.replay = kind == 2;
  if (request.replay) {
    request.name = takeRequestName();
    request.kept = takeRequestBytes(request.text);
  } else if (double seed = pageRequestSeed(); !std::isnan(seed)) {
    request.seed = seed;
  }
  return request;
}

bool pageStopRequested() {
  return pageStopAsked() != 0;
}

void startPageRecording() {
  pageRecordingStarted();
}

void appendPageRecording(std::string_view lines) {
  pageRecordingLines(lines.data(), static_cast<int>(lines.size()), 0);
}

void setPageRecordingTail(std::string_view line) {
  pageRecordingLines(line.data(), static_cast<int>(line.size()), 1);
}

void tellPageRoundWon(int64_t frames, int shieldHits, std::string_view closing) {
  pageRoundWon(static_cast<double>(frames), shieldHits, closing.data(),
               static_cast<int>(closing.size()));
}

void tellPageReplayOutcome(std::string_view line) {
  pageReplayOutcome(line.data(), static_cast<int>(line.size()));
}

void tellPageGameStarted() {
  pageStarted();
}

void tellPageGameEnded(int exitCode, const std::string& reason, uint64_t screen) {
  pageEnded(exitCode, reason.c_str(), hashText(screen).digits);
}

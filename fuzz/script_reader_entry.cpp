// The input-script reader over any bytes: first the check of the whole script, as a run does
// before anything starts, then the lazy pass of the headless host over the same file, driven
// the way the game drives it (frame reads, key polls, now and then a key wait), and for short
// scripts by the game itself. It checks that the passes agree: a script that passed its check
// is read again without a fault and never runs more frames than its `frames` lines add up to,
// and a fault is reported as "FILE:LINE: message" on one line.
#include <string>
#include <string_view>

#include "app/runs/checked_script.h"
#include "fuzz_entries.h"
#include "game/game_state.h"
#include "game/main_loop.h"
#include "hosts/script/script_answers.h"
#include "hosts/script/virtual_device.h"
#include "services/program_end.h"
#include "services/services.h"

namespace {

// The lazy pass stops after this many host calls; scripts may ask for a billion frames.
constexpr int MOST_CALLS = 3000;
// Scripts of at most this many frames are also played by the game itself.
constexpr int64_t MOST_GAME_FRAMES = 20;

class FrameCount : public FrameObserver {
 public:
  void roundStarted() override {}
  void frameEnded() override { ++frames; }
  int64_t frames = 0;
};

// The name the fuzzed text is read under, in messages.
const std::string NAME = "script";

// Plays a checked script through the game, as a headless run does; a broken rule or nullptr.
const char* playThroughGame(std::string_view text) {
  CheckedScript script;
  if (!script.openText(NAME, text)) return "a checked script could not be opened for the game";
  ScriptSettings settings;
  settings.clockSeconds = script.summary().seed;
  ScriptAnswers answers(script, settings);
  VirtualDevice device(70);
  FrameCount count;
  ProgramEnd end = runProgramOn(device, answers, &count);
  if (end.exitCode != 0) return "the game did not end normally";
  if (!script.finish()) return "a script that passed its check failed in the game";
  if (count.frames != answers.framesRun()) return "the game ended frames the host never marked";
  if (count.frames > script.summary().frames) return "the game played more frames than given";
  return nullptr;
}

bool isMessageOf(const std::string& error, const std::string& path) {
  if (error.compare(0, path.size() + 1, path + ":") != 0) return false;
  size_t i = path.size() + 1;
  size_t digits = i;
  while (i < error.size() && error[i] >= '0' && error[i] <= '9')
    ++i;
  if (i == digits || error[digits] == '0') return false;
  if (error.compare(i, 2, ": ") != 0 || error.size() == i + 2) return false;
  return error.find('\n') == std::string::npos;
}

// A small generator for the pattern of host calls, seeded from the input.
uint32_t nextStep(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 16;
}

}  // namespace

const char* fuzzScriptReader(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ScriptSummary summary;
  ScriptReader check;
  check.openText(NAME, text);
  bool valid = checkScript(check, summary);
  const std::string& checkError = check.error();
  if (!valid && !isMessageOf(checkError, NAME)) return "a script fault without FILE:LINE";
  if (valid && summary.frames < 0) return "the frame count overflowed";

  ScriptReader script;
  script.openText(NAME, text);
  ScriptSettings settings;
  settings.clockSeconds = summary.seed;
  ScriptAnswers answers(script, settings);
  VirtualDevice device(70);
  useHost(device, answers);
  clearKeyQueue();

  uint32_t state = static_cast<uint32_t>(size);
  for (size_t i = 0; i < size && i < 16; ++i)
    state = state * 31 + data[i];
  try {
    answers.mouseDriverPresent();
    for (int call = 0; call < MOST_CALLS; ++call) {
      uint32_t step = nextStep(state) % 16;
      if (step == 0) {
        waitForKey();
        continue;
      }
      device.markFrame();
      answers.readMouse();
      KeyPress key;
      while (answers.takeKey(key)) {
        if (key.length < 0 || key.length > 2) return "a key press of impossible length";
      }
    }
  } catch (const ProgramEnd& end) {
    if (end.exitCode != 0) return "the end of a script was not a normal end";
  }
  if (valid && script.failed()) return "a script that passed its check failed in the run";
  if (valid && answers.framesRun() > summary.frames) return "the run played more frames than given";
  if (!valid && script.failed() && script.error() != checkError) {
    return "the run met another fault than the check";
  }
  if (valid && script.failed() == false && script.lineNumber() > check.lineNumber()) {
    return "the run read past the end of the script";
  }
  if (valid && summary.frames <= MOST_GAME_FRAMES) return playThroughGame(text);
  return nullptr;
}

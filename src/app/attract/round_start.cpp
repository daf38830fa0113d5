#include "app/attract/round_start.h"

#include "app/session/play_session.h"
#include "hosts/script/virtual_device.h"

namespace {

// A script that ends at the first mouse read: the round start drawn and nothing played. Its
// seed gives way to the one chosen.
constexpr const char* ROUND_START_SCRIPT = "vortanix-replay 1\nseed 0\n";

}  // namespace

void drawRoundStart(double clock, bool mouseDriver) {
  SessionChoices choices;
  choices.seed = clock;
  choices.mouseDriver = mouseDriver;
  PlaySession run(choices);
  if (!run.openScriptText("the round start", ROUND_START_SCRIPT)) return;
  VirtualDevice device(0);
  run.playScript(device);
}

#include "app/session/replay_viewer.h"

#include <algorithm>

#include "game/game_state.h"
#include "services/program_end.h"

namespace {

// While paused, how often the viewer looks for a command and shows the picture again.
constexpr double PAUSED_STEP = 0.01;
// A wait for a key (a result on show) looks for commands this often.
constexpr double KEY_WAIT_STEP = 0.01;

}  // namespace

ReplayViewer::ReplayViewer(ViewerHost& host, double framesPerSecond, int64_t lastFrame)
    : host_(host), framesPerSecond_(framesPerSecond), pacer_(framesPerSecond) {
  status_.lastFrame = lastFrame;
  anchor();
}

double ReplayViewer::hostTime(double time) const {
  return anchorHostTime_ + (time - anchorTime_) / speed();
}

void ReplayViewer::anchor() {
  anchorTime_ = time_;
  anchorHostTime_ = host_.now();
}

void ReplayViewer::hold() {
  double due = hostTime(time_);
  // Far behind (the host stalled): the pace starts afresh rather than rush to catch up.
  if (host_.now() > due + FramePacer::MAX_LAG) {
    anchor();
    return;
  }
  host_.waitUntil(due);
}

void ReplayViewer::waitUntil(double time) {
  if (time > time_) time_ = time;
  pacer_.waited(time);
  if (!seeking()) hold();
}

void ReplayViewer::startTone(int frequency, double start, double seconds) {
  if (seeking() || status_.paused || status_.speed != VIEWER_NORMAL_SPEED) return;
  // A tone that follows the last one without a gap in the game's time follows it without a
  // gap on the host's too (the two clocks' sums need not round alike).
  double hostStart = start == toneEnd_ ? hostToneEnd_ : hostTime(start);
  host_.startTone(frequency, hostStart, seconds);
  toneEnd_ = start + seconds;
  hostToneEnd_ = hostStart + seconds;
}

void ReplayViewer::markFrame() {
  double due = pacer_.markFrame(time_);
  if (due > time_) time_ = due;
  if (seeking()) return;
  hold();
  host_.present(status_);
  // A pause asked for now begins at this frame's end, on the screen its trace line hashes.
  takeCommands(false);
}

void ReplayViewer::keepShowing() {
  if (seeking()) return;
  host_.present(status_);
  host_.waitUntil(host_.now() + KEY_WAIT_STEP);
  takeCommands(false);
  // The game's time stood still while the result was on show.
  anchor();
}

void ReplayViewer::roundStarted() {
  ++status_.round;
}

void ReplayViewer::frameEnded() {
  ++status_.frame;
  status_.kills = game.kills;
  status_.shieldHits = game.shieldHits;
  bool result = game.kills == KILLS_TO_WIN || game.shieldHits == HITS_TO_LOSE;
  if (result && status_.frame > lastResult_) {
    lastResult_ = status_.frame;
    host_.resultAt(status_.frame);
  }
  if (seeking()) {
    if (status_.frame < target_) return;
    target_ = 0;
    // The last frame sought stays on show: going on would end the replay at once.
    if (status_.frame >= status_.lastFrame) status_.paused = true;
    anchor();
    host_.present(status_);
  }
  takeCommands(true);
}

void ReplayViewer::takeCommands(bool mayPause) {
  ViewerCommand command;
  while (!seeking() && host_.takeCommand(command))
    apply(command);
  if (!mayPause || !status_.paused || seeking()) return;
  host_.present(status_);
  while (status_.paused && !seeking()) {
    host_.waitUntil(host_.now() + PAUSED_STEP);
    while (!seeking() && host_.takeCommand(command)) {
      apply(command);
      if (!seeking()) host_.present(status_);
    }
  }
  // The game's time stood still meanwhile.
  anchor();
}

void ReplayViewer::apply(const ViewerCommand& command) {
  switch (command.kind) {
    case ViewerCommandKind::TOGGLE_PAUSE:
      status_.paused = !status_.paused;
      anchor();
      break;
    case ViewerCommandKind::STEP:
      status_.paused = true;
      seekTo(status_.frame + command.value);
      break;
    case ViewerCommandKind::FASTER:
      status_.speed = std::min(status_.speed + 1, VIEWER_SPEED_COUNT - 1);
      anchor();
      break;
    case ViewerCommandKind::SLOWER:
      status_.speed = std::max(status_.speed - 1, 0);
      anchor();
      break;
    case ViewerCommandKind::SPEED:
      status_.speed =
          static_cast<int>(std::clamp<int64_t>(command.value, 0, VIEWER_SPEED_COUNT - 1));
      anchor();
      break;
    case ViewerCommandKind::SEEK:
      seekTo(command.value);
      break;
    case ViewerCommandKind::SEEK_TENTH:
      seekTo(status_.lastFrame * std::clamp<int64_t>(command.value, 0, 10) / 10);
      break;
  }
}

void ReplayViewer::seekTo(int64_t frame) {
  frame = std::clamp<int64_t>(frame, 1, std::max<int64_t>(status_.lastFrame, 1));
  if (frame == status_.frame) return;
  target_ = frame;
  if (frame > status_.frame) return;
  // Back: the run ends here and the next one plays from the start.
  restart_ = true;
  throw ProgramEnd{};
}

void ReplayViewer::reachedEnd() {
  if (restart_) return;
  status_.lastFrame = status_.frame;
  if (!seeking()) return;
  target_ = status_.frame;
  restart_ = target_ > 0;
}

void ReplayViewer::restart() {
  restart_ = false;
  status_.frame = 0;
  status_.round = 0;
  status_.kills = 0;
  status_.shieldHits = 0;
  time_ = 0;
  toneEnd_ = -1;
  pacer_ = FramePacer(framesPerSecond_);
  anchor();
}

#include "app/runs/replay_recorder.h"

#include "app/outputs/state_line.h"

MouseState ReplayRecorder::readMouse() {
  MouseState mouse = answers_.readMouse();
  writer_.frame(mouse);
  writer_.saveIfDue(clock_.now());
  return mouse;
}

bool ReplayRecorder::takeKey(KeyPress& key) {
  if (!answers_.takeKey(key)) return false;
  record(key, false);
  return true;
}

bool ReplayRecorder::keyEndingWait(KeyPress& key) {
  if (!answers_.keyEndingWait(key)) return false;
  record(key, true);
  return true;
}

void ReplayRecorder::record(const KeyPress& key, bool endsWait) {
  auto write = [&](const KeyPress& press) {
    return endsWait ? writer_.keyEndingWait(press) : writer_.key(press);
  };
  if (write(key)) {
    writer_.saveIfDue(clock_.now());
    return;
  }
  // The format has no name for '#' (it starts a comment). The game tells characters apart only
  // by Esc, so any other character has the same effect when played back.
  KeyPress standIn = key;
  standIn.text[0] = '?';
  write(standIn);
  writer_.saveIfDue(clock_.now());
}

void ReplayRecorder::frameEnded() {
  ++frame_;
  if (ReplayWriter::checksFrame(frame_)) {
    writer_.frameEnded(frame_, stateLineHash(frame_, round_));
    return;
  }
  last_.take();
  lastFrame_ = frame_;
  lastRound_ = round_;
  writer_.frameEnded(frame_, 0);
}

void ReplayRecorder::finish() {
  if (lastFrame_ > 0) writer_.lastFrameHash(lastFrame_, last_.lineHash(lastFrame_, lastRound_));
}

#include "app/replay_recorder.h"

void ReplayRecorder::answerMouse(MouseRegisters& registers) {
  bool frameRead = registers.ax == 3;
  answers_.answerMouse(registers);
  if (frameRead) {
    writer_.frame(registers.cx, registers.dx, (registers.bx & 1) != 0, (registers.bx & 2) != 0);
    writer_.saveIfDue(clock_.now());
  }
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

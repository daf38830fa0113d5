#include "platform/headless/headless_host.h"

#include "platform/program_end.h"

HeadlessHost::HeadlessHost(ScriptSource& script, const HeadlessSettings& settings)
    : script_(script), settings_(settings) {
  period_ = settings_.fps > 0 ? 1.0 / settings_.fps : 0.0;
}

void HeadlessHost::callMouseDriver(MouseRegisters& registers) {
  if (registers.ax == 0) {
    registers.ax = settings_.mouseDriver ? -1 : 0;
    return;
  }
  if (registers.ax != 3) return;

  budgetJustSpent_ = false;
  if (budget_ == 0 && !readToFrames()) throw ProgramEnd{EXIT_NORMAL, ""};
  markFrame();
  --budget_;
  budgetJustSpent_ = budget_ == 0;

  registers.bx = static_cast<int16_t>((left_ ? 1 : 0) | (right_ ? 2 : 0));
  registers.cx = mouseX_;
  registers.dx = mouseY_;
}

void HeadlessHost::waitUntil(double time) {
  if (time > time_) time_ = time;
}

void HeadlessHost::startTone(int, double, double) {
  // No speaker: the services keep the tone timeline, and traces list the tones.
}

bool HeadlessHost::takeKey(KeyPress& key) {
  if (budgetJustSpent_) {
    // The frame just played took the last frame of its budget: keys written after that
    // `frames` line were pressed during it.
    budgetJustSpent_ = false;
    readToFrames();
  }
  if (pendingCount_ == 0) return false;
  key = pending_[pendingHead_];
  pendingHead_ = (pendingHead_ + 1) % PENDING_KEYS;
  --pendingCount_;
  return true;
}

KeyPress HeadlessHost::waitForKeyPress() {
  budget_ = 0;
  budgetJustSpent_ = false;
  ScriptCommand command;
  while (!scriptEnded_ && script_.next(command)) {
    switch (command.kind) {
      case ScriptCommand::Kind::KEY:
        return command.key;
      case ScriptCommand::Kind::FRAMES:
        // Time passing while the game waits.
        time_ += double(command.frames) * period_;
        break;
      default:
        apply(command);
        break;
    }
  }
  scriptEnded_ = true;
  throw ProgramEnd{EXIT_NORMAL, ""};
}

bool HeadlessHost::readToFrames() {
  ScriptCommand command;
  while (!scriptEnded_ && script_.next(command)) {
    if (command.kind == ScriptCommand::Kind::FRAMES) {
      budget_ = command.frames;
      return true;
    }
    apply(command);
  }
  scriptEnded_ = true;
  return false;
}

void HeadlessHost::apply(const ScriptCommand& command) {
  switch (command.kind) {
    case ScriptCommand::Kind::MOUSE:
      mouseX_ = command.x;
      mouseY_ = command.y;
      left_ = command.left;
      right_ = command.right;
      break;
    case ScriptCommand::Kind::KEY:
      press(command.key);
      break;
    default:
      // The seed is read once, before the run; frames are handled by the callers.
      break;
  }
}

void HeadlessHost::press(const KeyPress& key) {
  if (pendingCount_ == PENDING_KEYS) return;
  pending_[(pendingHead_ + pendingCount_) % PENDING_KEYS] = key;
  ++pendingCount_;
}

void HeadlessHost::markFrame() {
  // A paced frame starts one period after the previous one, or later if it ran long.
  if (marked_ && time_ < lastMark_ + period_) time_ = lastMark_ + period_;
  lastMark_ = time_;
  marked_ = true;
  ++framesRun_;
}

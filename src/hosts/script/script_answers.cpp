#include "hosts/script/script_answers.h"

#include "services/program_end.h"

ScriptAnswers::ScriptAnswers(ScriptSource& script, const ScriptSettings& settings)
    : script_(script), settings_(settings) {}

MouseState ScriptAnswers::readMouse() {
  budgetJustSpent_ = false;
  if (budget_ == 0 && !readToFrames()) throw ProgramEnd{EXIT_NORMAL, ""};
  ++framesRun_;
  --budget_;
  budgetJustSpent_ = budget_ == 0;
  return mouse_;
}

bool ScriptAnswers::takeKey(KeyPress& key) {
  if (budgetJustSpent_) {
    // The frame just played took the last frame of its budget: keys written after that
    // `frames` line were pressed during it.
    budgetJustSpent_ = false;
    readToFrames();
  }
  return pending_.take(key);
}

bool ScriptAnswers::keyEndingWait(KeyPress& key) {
  budget_ = 0;
  budgetJustSpent_ = false;
  ScriptCommand command;
  while (!scriptEnded_ && script_.next(command)) {
    switch (command.kind) {
      case ScriptCommand::Kind::KEY:
        key = command.key;
        return true;
      case ScriptCommand::Kind::FRAMES:
        // Time passing while the game waits: the wait skips it.
        break;
      default:
        apply(command);
        break;
    }
  }
  scriptEnded_ = true;
  throw ProgramEnd{EXIT_NORMAL, ""};
}

bool ScriptAnswers::readToFrames() {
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

void ScriptAnswers::apply(const ScriptCommand& command) {
  switch (command.kind) {
    case ScriptCommand::Kind::MOUSE:
      mouse_ = {command.x, command.y, command.left, command.right};
      break;
    case ScriptCommand::Kind::KEY:
      pending_.put(command.key);
      break;
    default:
      // The seed is read once, before the run; frames are handled by the callers; a check is
      // no answer, passed over as a comment.
      break;
  }
}

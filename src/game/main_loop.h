#pragma once

#include "services/answers.h"
#include "services/device.h"
#include "services/frame_observer.h"
#include "services/program_end.h"

// The program's control flow: start-up, then rounds of frames for ever. It ends only by a
// ProgramEnd thrown from inside (Esc after a frame, no mouse driver, a window closed, the end
// of a script).
[[noreturn]] void runProgram();

// Runs the program on `device` with `answers` (observed by `observer`, if any) until something
// ends it, and tells how it ended. The game state and the key queue start afresh, so that one
// process may run the program more than once.
ProgramEnd runProgramOn(Device& device, Answers& answers, FrameObserver* observer);

void startUp();
void startRound();
void runFrame();
// True when the round has ended; reads one key on every call.
bool roundOver();
// Shows the result and waits for a key, or ends the program on Esc.
void endRound();

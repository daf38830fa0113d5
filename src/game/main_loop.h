#pragma once

// The program's control flow: start-up, then rounds of frames for ever. It ends only by a
// ProgramEnd thrown from inside (Esc after a frame, no mouse driver, or the host).
[[noreturn]] void runProgram();

void startUp();
void startRound();
void runFrame();
// True when the round has ended; reads one key on every call.
bool roundOver();
// Shows the result and waits for a key, or ends the program on Esc.
void endRound();

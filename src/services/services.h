#pragma once

#include <cstdint>
#include <string_view>

#include "services/answers.h"
#include "services/device.h"
#include "services/frame_observer.h"
#include "services/key_press.h"
#include "services/random_generator.h"

// The speaker, the keyboard, the clock, the random numbers and the program's end, over the
// host in use: a device and the player's answers, held side by side.

// Every service below (and the mouse driver, services/mouse_driver.h) runs over this device
// and these answers until others are given.
void useHost(Device& device, Answers& answers);
void useFrameObserver(FrameObserver* observer);

// The tone clock of the speaker: tones last whole periods of it.
constexpr double TONE_CLOCK_HZ = 582.6;
constexpr double TONE_CLOCK_PERIOD = 1.0 / TONE_CLOCK_HZ;

// Tone lengths in tone-clock periods for a duration in clock ticks of 1/18.2 s.
int tonePeriods(double duration);

// Waits for the previous tone to within one tone-clock period, then starts this one and
// returns. Frequency in Hz, duration in clock ticks.
void playTone(int frequency, double duration);

// The oldest waiting key, taken from the queue; empty when none is waiting.
KeyPress pollKey();
// Waits until a key is pressed during the wait, keeping the screen on show. Takes nothing from
// the queue: a key that gives a character stays waiting.
void waitForKey();
// Empties the key queue (a new program run).
void clearKeyQueue();

// Seconds since midnight.
double clockSeconds();

// Restarts the random sequence from x (PCG32 seeded with the bits of x).
void seedRandom(double x);
// The next random real in [0, 1), a multiple of 2^-24.
double randomUnit();
// The generator as it stands, and back to such a state: for tools that try a move and take it
// back.
Pcg32 randomGeneratorState();
void restoreRandomGenerator(const Pcg32& state);

// Ends the program, exit code 0.
[[noreturn]] void endProgram();
// Ends the program with exit code 1 and a reason for standard error.
[[noreturn]] void failProgram(const char* reason);

// Tones started since the last frame report, for traces.
struct ToneRecord {
  int frequency;
  double duration;
};
constexpr int MAX_TONES_PER_FRAME = 16;
struct FrameTones {
  ToneRecord tones[MAX_TONES_PER_FRAME];
  int count = 0;
};
const FrameTones& tonesThisFrame();

// Called by the loop: the round has started / the frame's end test is done.
void reportRoundStart();
void reportFrameEnd();

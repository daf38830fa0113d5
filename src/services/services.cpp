#include "services/services.h"

#include <bit>
#include <cmath>

#include "services/internal/host_in_use.h"
#include "services/key_queue.h"
#include "services/numeric.h"
#include "services/program_end.h"
#include "services/random_generator.h"

namespace {

Device* currentDevice = nullptr;
Answers* currentAnswers = nullptr;
FrameObserver* currentObserver = nullptr;

// End of the last tone on the device's clock.
double toneEnd = 0;
FrameTones frameTones;

// A keyboard buffer of fixed size; a key pressed while it is full is lost, as on the machine
// the game was made for.
KeyQueue<16> keyQueue;

Pcg32 generator;
constexpr uint64_t RANDOM_SEQUENCE = 54;

void enqueueKey(const KeyPress& press) {
  if (press.length > 0) keyQueue.put(press);
}

// Moves the key presses the answers hold into the queue.
void collectKeys() {
  KeyPress press;
  while (answersInUse().takeKey(press))
    enqueueKey(press);
}

}  // namespace

void useHost(Device& device, Answers& answers) {
  currentDevice = &device;
  currentAnswers = &answers;
  toneEnd = device.now();
  frameTones.count = 0;
}

Device& deviceInUse() {
  return *currentDevice;
}

Answers& answersInUse() {
  return *currentAnswers;
}

void useFrameObserver(FrameObserver* observer) {
  currentObserver = observer;
}

int tonePeriods(double duration) {
  return static_cast<int>(std::floor(1.5 * roundHalfEven(22.0 * duration)));
}

void playTone(int frequency, double duration) {
  Device& device = deviceInUse();
  double waitEnd = toneEnd - TONE_CLOCK_PERIOD;
  if (device.now() < waitEnd) device.waitUntil(waitEnd);

  if (frameTones.count < MAX_TONES_PER_FRAME) {
    frameTones.tones[frameTones.count++] = {frequency, duration};
  }
  int periods = tonePeriods(duration);
  if (periods <= 0) return;
  // The wait may end up to one period early: the new tone then follows the old one without a
  // gap and without cutting it short.
  double start = std::fmax(device.now(), toneEnd);
  double length = periods * TONE_CLOCK_PERIOD;
  device.startTone(frequency, start, length);
  toneEnd = start + length;
}

KeyPress pollKey() {
  collectKeys();
  KeyPress key;
  keyQueue.take(key);
  return key;
}

void waitForKey() {
  // Keys pressed before the wait are already waiting and do not end it.
  collectKeys();
  Answers& answers = answersInUse();
  answers.beginKeyWait();
  KeyPress key;
  do {
    deviceInUse().keepShowing();
  } while (!answers.keyEndingWait(key));
  enqueueKey(key);
}

void clearKeyQueue() {
  keyQueue.clear();
}

double clockSeconds() {
  return answersInUse().clockSeconds();
}

void seedRandom(double x) {
  generator.seed(std::bit_cast<uint64_t>(x), RANDOM_SEQUENCE);
}

double randomUnit() {
  return (generator.next() >> 8u) * 0x1p-24;
}

Pcg32 randomGeneratorState() {
  return generator;
}

void restoreRandomGenerator(const Pcg32& state) {
  generator = state;
}

void endProgram() {
  throw ProgramEnd{EXIT_NORMAL, ""};
}

void failProgram(const char* reason) {
  throw ProgramEnd{EXIT_COULD_NOT_RUN, reason};
}

const FrameTones& tonesThisFrame() {
  return frameTones;
}

void reportRoundStart() {
  if (currentObserver) currentObserver->roundStarted();
}

void reportFrameEnd() {
  if (currentObserver) currentObserver->frameEnded();
  frameTones.count = 0;
}

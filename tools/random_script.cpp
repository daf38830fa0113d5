// Writes an input script of random play: the random player of the soak plays the game
// headless for FRAMES frames and its answers are recorded as a replay. The same FRAMES and
// SEED give the same script on every machine and build.
// Usage: random_script FRAMES SEED OUT
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/runs/replay_recorder.h"
#include "app/runs/replay_writer.h"
#include "game/main_loop.h"
#include "hosts/script/virtual_device.h"
#include "random_player.h"
#include "services/program_end.h"

int main(int argc, char** argv) {
  long long frames = argc == 4 ? std::atoll(argv[1]) : 0;
  if (frames < 1) {
    std::fprintf(stderr, "usage: random_script FRAMES SEED OUT\n");
    return 2;
  }
  uint64_t seed = std::strtoull(argv[2], nullptr, 10);
  RandomPlayer player(frames, seed);
  ReplayWriter writer;
  // A plain script, which the builds being compared all read.
  writer.writePlainScript();
  std::string error;
  if (!writer.open(argv[3], player.clockSeconds(), error)) {
    std::fprintf(stderr, "random_script: %s\n", error.c_str());
    return 1;
  }
  VirtualDevice device(70);
  ReplayRecorder recorder(player, writer, device);
  ProgramEnd end = runProgramOn(device, recorder, nullptr);
  if (end.exitCode != EXIT_NORMAL) {
    std::fprintf(stderr, "random_script: the game ended early: %s\n", end.reason);
    return 1;
  }
  if (!writer.close(error)) {
    std::fprintf(stderr, "random_script: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

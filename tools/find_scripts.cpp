// Plays the game in-process and searches, frame by frame, for mouse moves that end a round in
// a win (20 aliens destroyed) or a loss (40 shield hits); prints the moves as an input script
// that also presses a key at the result, starts the next round and ends it with Esc.
//
//   find_scripts win|loss [--seed S] [--max-frames N] > tests/data/win.replay
//
// Each frame every candidate mouse state is tried from the same game state and random
// generator state, and the one that brings the round closest to the wanted end is kept. The
// screen is not taken back between tries: nothing the game decides depends on it. The script
// is then checked by playing it again from the start, once, exactly as the headless host would.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/main_loop.h"
#include "hosts/script/virtual_device.h"
#include "services/answers.h"
#include "services/program_end.h"
#include "services/services.h"

namespace {

// Answers the mouse read with the move being tried; nothing else happens during a round. It
// plays on a device of virtual time without a pace, as a headless run at --fps 0 does.
class SearchAnswers : public Answers {
 public:
  explicit SearchAnswers(double seed) : seed_(seed) {}

  MouseState mouse;

  bool mouseDriverPresent() override { return true; }
  MouseState readMouse() override { return mouse; }
  bool takeKey(KeyPress&) override { return false; }
  bool keyEndingWait(KeyPress&) override {
    throw ProgramEnd{EXIT_COULD_NOT_RUN, "no key waits during a search"};
  }
  double clockSeconds() override { return seed_; }

 private:
  double seed_;
};

struct Snapshot {
  GameState state;
  Pcg32 random;
};

Snapshot takeSnapshot() {
  return {game, randomGeneratorState()};
}

void restoreSnapshot(const Snapshot& snapshot) {
  game = snapshot.state;
  restoreRandomGenerator(snapshot.random);
}

enum class Goal { WIN, LOSS };

constexpr double CENTRE_X = 320;
constexpr double CENTRE_Y = 240;
constexpr double BEST = -1e12;

// Mouse positions that give every aim point and drift worth having: the drift changes every 32
// pixels across and 24 down, the aim point is held to 128..512 and 96..384.
const std::vector<int16_t> CANDIDATE_X = {0,   64,  128, 192, 256, 288, 320,
                                          352, 384, 448, 512, 576, 639};
const std::vector<int16_t> CANDIDATE_Y = {0,   48,  96,  144, 192, 216, 240,
                                          264, 288, 336, 384, 432, 479};

double distanceFromCentre(const SpaceObject& alien) {
  return std::fabs(double(alien.x) - CENTRE_X) + std::fabs(double(alien.y) - CENTRE_Y);
}

// Lower is better. `before` is the state the frame started from.
double scoreFrame(Goal goal, const GameState& before, bool fired) {
  const SpaceObject& alien = game.objects[ALIEN_SLOT];
  bool killed = game.kills > before.kills;
  bool hit = game.shieldHits > before.shieldHits;
  // Sent far away again by the flow (not by a kill): the alien's return starts over.
  bool leftField = !killed && alien.z <= -98.9f && before.objects[ALIEN_SLOT].z > -98.9f;
  double score = 0;
  if (goal == Goal::WIN) {
    if (killed) return BEST;
    if (hit) score += 1e6;
    if (leftField) score += 1e5;
    if (fired) score += 1e4;
    if (alien.z > -5) score += distanceFromCentre(alien);
  } else {
    if (killed) score += 1e9;
    if (hit) score -= 1e6;
    if (alien.z >= 19.5f) {
      // Grown too near to be drawn any more: let it leave, so that it comes back.
      score -= distanceFromCentre(alien);
    } else {
      if (leftField) score += 1e5;
      if (alien.z > -5) score += distanceFromCentre(alien);
    }
  }
  return score;
}

bool goalReached(Goal goal) {
  return goal == Goal::WIN ? game.kills == KILLS_TO_WIN : game.shieldHits == HITS_TO_LOSE;
}

// The moves of one round, from its first frame to the frame that reaches the goal.
std::vector<MouseState> searchRound(SearchAnswers& answers, Goal goal, int maxFrames) {
  std::vector<MouseState> moves;
  std::vector<MouseState> candidates;
  while (static_cast<int>(moves.size()) < maxFrames) {
    Snapshot start = takeSnapshot();
    candidates.clear();
    bool mayFire = goal == Goal::WIN && game.laserTimer == 0;
    for (int16_t y : CANDIDATE_Y) {
      for (int16_t x : CANDIDATE_X) {
        candidates.push_back({x, y, false, false});
        if (mayFire) candidates.push_back({x, y, true, false});
      }
    }
    double bestScore = 0;
    MouseState bestMove;
    Snapshot bestEnd;
    bool found = false;
    for (const MouseState& move : candidates) {
      restoreSnapshot(start);
      answers.mouse = move;
      runFrame();
      reportFrameEnd();
      double score = scoreFrame(goal, start.state, move.left);
      if (!found || score < bestScore) {
        found = true;
        bestScore = score;
        bestMove = move;
        bestEnd = takeSnapshot();
      }
      if (score == BEST) break;
    }
    restoreSnapshot(bestEnd);
    moves.push_back(bestMove);
    if (goalReached(goal)) return moves;
  }
  return {};
}

// Plays the moves again from the program's start, as the script will be played.
bool replayReaches(Goal goal, double seed, const std::vector<MouseState>& moves) {
  SearchAnswers answers(seed);
  VirtualDevice device(0);
  useHost(device, answers);
  startUp();
  startRound();
  for (size_t i = 0; i < moves.size(); ++i) {
    answers.mouse = moves[i];
    runFrame();
    reportFrameEnd();
    bool last = i + 1 == moves.size();
    if (goalReached(goal) != last) return false;
  }
  return true;
}

void printMouse(const MouseState& move) {
  std::printf("mouse %d %d%s\n", move.x, move.y, move.left ? " left" : "");
}

// Equal frames folded into one `frames` line; `mouse` written only when it changes.
void printScript(Goal goal, double seed, const std::vector<MouseState>& moves) {
  std::printf("vortanix-replay 1\n");
  if (goal == Goal::WIN) {
    std::printf("# A round played to a win: twenty aliens destroyed.\n");
  } else {
    std::printf("# A round played to a loss: forty hits on the shield.\n");
  }
  std::printf("# Found by tools/find_scripts.cpp; %zu frames.\n", moves.size());
  std::printf("seed %.17g\n", seed);
  size_t i = 0;
  while (i < moves.size()) {
    size_t j = i;
    while (j < moves.size() && moves[j] == moves[i])
      ++j;
    if (i == 0 || !(moves[i] == moves[i - 1])) printMouse(moves[i]);
    std::printf("frames %zu\n", j - i);
    i = j;
  }
  std::printf("# The result stays on screen until a key is pressed.\n");
  std::printf("frames 35\n");
  std::printf("key space\n");
  std::printf("# The next round: its first frame takes the space, its second the Esc.\n");
  std::printf("mouse 320 240\n");
  std::printf("frames 2\n");
  std::printf("key esc\n");
}

int usage() {
  std::fprintf(stderr, "usage: find_scripts win|loss [--seed S] [--max-frames N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  Goal goal;
  if (std::strcmp(argv[1], "win") == 0) {
    goal = Goal::WIN;
  } else if (std::strcmp(argv[1], "loss") == 0) {
    goal = Goal::LOSS;
  } else {
    return usage();
  }
  double seed = 43210.25;
  int maxFrames = 20000;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtod(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--max-frames") == 0 && i + 1 < argc) {
      maxFrames = std::atoi(argv[++i]);
    } else {
      return usage();
    }
  }

  try {
    SearchAnswers answers(seed);
    VirtualDevice device(0);
    useHost(device, answers);
    startUp();
    startRound();
    std::vector<MouseState> moves = searchRound(answers, goal, maxFrames);
    if (moves.empty()) {
      std::fprintf(stderr, "find_scripts: no %s within %d frames\n", argv[1], maxFrames);
      return 1;
    }
    if (!replayReaches(goal, seed, moves)) {
      std::fprintf(stderr, "find_scripts: the moves found do not play back to the same end\n");
      return 1;
    }
    printScript(goal, seed, moves);
    std::fprintf(stderr, "find_scripts: %s in %zu frames (kills %d, shield hits %d)\n", argv[1],
                 moves.size(), game.kills, game.shieldHits);
  } catch (const ProgramEnd& end) {
    std::fprintf(stderr, "find_scripts: the game ended: %s\n", end.reason);
    return 1;
  }
  return 0;
}

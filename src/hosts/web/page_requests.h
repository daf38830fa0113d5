#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the page asks the game to play: at load, a live game or the replay of ?replay=; then,
// after each game, a live game again (Play again, or a ranked game with the seed of the hall's
// ticket) or a replay file the player opened or dropped on the page. A request made while a game
// runs ends that game first (see pageStopRequested).
struct PageRequest {
  bool replay = false;
  std::string name;  // the replay's name for messages (its file name)
  std::string text;  // the replay's text
  bool kept = true;  // false: the replay was too large to be kept in memory
  // A live game's own seed (a ranked game's, from the hall's ticket), over the page's.
  std::optional<double> seed;
};

// Waits, with the browser's event loop running, until the page asks for a game.
PageRequest nextPageRequest();

// True once the page has asked for another game while this one runs: the device then ends
// the game (a normal end) at its next wait.
bool pageStopRequested();

// The recording of the live game in the page, handed over as it is written: the lines written
// for good, and the line still growing (it replaces the one before; empty for none).
void startPageRecording();
void appendPageRecording(std::string_view lines);
void setPageRecordingTail(std::string_view line);

// A round of the live game has been won, in `frames` frames with `shieldHits` shield hits:
// the recording so far, closed with `closing` (the check of the win's frame), may enter the
// page's best wins.
void tellPageRoundWon(int64_t frames, int shieldHits, std::string_view closing);

// The game the page asked for has begun.
void tellPageGameStarted();
// The game has ended: its exit code, what went wrong (empty when nothing did) and the hash of
// the screen it ended on.
void tellPageGameEnded(int exitCode, const std::string& reason, uint64_t screen);

// What a replay came to when it ends, in one line (the outcome `vortanix --verify` prints).
void tellPageReplayOutcome(std::string_view line);

/*
 * Tallies a run's rounds frame by frame and words the result for people and for programs.
 * OutcomeRecorder opens an entry when a round starts and overwrites its numbers from the global
 * game state after each frame, so a round's start must be reported before its frames. The text
 * functions work on a finished VerifyOutcome or CheckFailure and change nothing: the plain lines
 * pass names through escapeText, the JSON passes them through jsonString.
 */
#include "app/runs/verify_outcome.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "game/game_state.h"
#include "services/quoted_text.h"

namespace {

std::string hex16(uint64_t value) {
  char text[17];
  // Sixteen zero-padded digits and the terminating null fill the 17 bytes exactly: 255 becomes
  // 00000000000000ff.
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

// "1 frame", "2 frames".
std::string counted(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Length of the UTF-8 sequence at the start of `text`, 0 when it is not a valid one.
size_t utf8Length(std::string_view text) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // comparisons below.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  // The size is tested before any later byte is read, so a sequence cut off by the end of the text
  // gives 0.
  if (length == 0 || length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
  }
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  if (lead == 0xe0 && byte(1) < 0xa0) return 0;
  if (lead == 0xed && byte(1) >= 0xa0) return 0;
  if (lead == 0xf0 && byte(1) < 0x90) return 0;
  if (lead == 0xf4 && byte(1) >= 0x90) return 0;
  return length;
}

// A JSON string of any bytes: escapes where JSON needs them, a byte that is not UTF-8 as U+FFFD.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += text[i++];
    } else if (byte < ' ' || byte == 127) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
      ++i;
    } else if (byte < 128) {
      out += text[i++];
    } else if (size_t length = utf8Length(text.substr(i))) {
      out += text.substr(i, length);
      i += length;
    } else {
      // Only one byte is skipped, so the next one is judged afresh: e2 82 followed by "A" gives
      // two U+FFFD and then the A.
      out += "\\ufffd";
      ++i;
    }
  }
  return out + "\"";
}

const char* resultName(RoundResult result) {
  switch (result) {
    case RoundResult::WON:
      return "won";
    case RoundResult::LOST:
      return "lost";
    default:
      return "unfinished";
  }
}

std::string roundText(const RoundOutcome& round) {
  std::string text = "round " + std::to_string(round.round) + " ";
  text += round.result == RoundResult::UNFINISHED ? "not finished" : resultName(round.result);
  text += " at frame " + std::to_string(round.frame) + " (" +
          counted(round.kills, "alien destroyed", "aliens destroyed") + ", " +
          counted(round.shieldHits, "shield hit", "shield hits") + ")";
  return text;
}

}  // namespace

void OutcomeRecorder::roundStarted() {
  RoundOutcome round;
  round.round = static_cast<int64_t>(rounds_.size()) + 1;
  // Frames count from 1 over the whole run, not per round. A round started after 120 frames has
  // firstFrame 121 and frame 120, and keeps that 120 if no frame follows.
  round.firstFrame = frames_ + 1;
  round.frame = frames_;
  rounds_.push_back(round);
}

void OutcomeRecorder::frameEnded() {
  ++frames_;
  // Frames ended before any round has started count in the total but belong to no round.
  if (rounds_.empty()) return;
  RoundOutcome& round = rounds_.back();
  round.frame = frames_;
  round.kills = game.kills;
  round.shieldHits = game.shieldHits;
  // As the round's end takes them: a win before a loss.
  if (game.kills == KILLS_TO_WIN) {
    round.result = RoundResult::WON;
  } else if (game.shieldHits == HITS_TO_LOSE) {
    round.result = RoundResult::LOST;
  }
}

std::string checkFailureMessage(const std::string& file, const CheckFailure& failure,
                                int64_t frames) {
  std::string text = escapeText(file) + ": does not verify at frame " +
                     std::to_string(failure.frame) + " (line " + std::to_string(failure.line) +
                     "): the recording says " + hex16(failure.expected) + ", ";
  // The actual hash is printed for DIFFERENT alone, since the other kinds have none to show.
  switch (failure.kind) {
    case CheckFailure::Kind::DIFFERENT:
      return text + "this build gives " + hex16(failure.actual);
    case CheckFailure::Kind::LATE:
      return text + "but the line comes after that frame has ended";
    default:
      return text + "but the run ends at frame " + std::to_string(frames);
  }
}

std::string outcomeLine(const VerifyOutcome& outcome) {
  std::string text = escapeText(outcome.file) + ": ";
  // Tested before the failure, in the same order as verified(), so a replay without checks is
  // never called verified.
  if (outcome.checks == 0) {
    text += "no checks";
  } else if (outcome.firstFailure) {
    text += "does not verify at frame " + std::to_string(outcome.firstFailure->frame);
  } else {
    text += "verified";
  }
  text += "; " + counted(outcome.frames, "frame", "frames");
  for (const RoundOutcome& round : outcome.rounds)
    text += "; " + roundText(round);
  text += outcome.madeBy ? "; made by " + escapeText(*outcome.madeBy) : "; no made-by line";
  return text;
}

std::string outcomeJson(const VerifyOutcome& outcome) {
  std::optional<bool> verified = outcome.verified();
  // The raw name goes in here, without escapeText, because jsonString does its own escaping and
  // the name would otherwise be escaped twice.
  std::string json = "{\"file\":" + jsonString(outcome.file) +
                     ",\"verified\":" + (verified ? (*verified ? "true" : "false") : "null") +
                     ",\"checks\":" + std::to_string(outcome.checks) + ",\"firstFailure\":";
  if (const auto& failure = outcome.firstFailure) {
    // Hashes are written as strings because a 64-bit number can lose digits in JSON readers that
    // hold numbers as doubles.
    json += "{\"frame\":" + std::to_string(failure->frame) +
            ",\"line\":" + std::to_string(failure->line) + ",\"expected\":\"" +
            hex16(failure->expected) + "\",\"actual\":" +
            (failure->kind == CheckFailure::Kind::DIFFERENT ? "\"" + hex16(failure->actual) + "\""
                                                            : std::string("null")) +
            "}";
  } else {
    json += "null";
  }
  json += ",\"frames\":" + std::to_string(outcome.frames) + ",\"rounds\":[";
  for (size_t i = 0; i < outcome.rounds.size(); ++i) {
    const RoundOutcome& round = outcome.rounds[i];
    // The comma goes before every round but the first, so an empty list stays "[]" and no comma
    // trails.
    json += (i > 0 ? ",{\"round\":" : "{\"round\":") + std::to_string(round.round) +
            ",\"result\":\"" + resultName(round.result) +
            "\",\"frame\":" + std::to_string(round.frame) +
            ",\"kills\":" + std::to_string(round.kills) +
            ",\"shieldHits\":" + std::to_string(round.shieldHits) + "}";
  }
  json += "],\"madeBy\":" + (outcome.madeBy ? jsonString(*outcome.madeBy) : std::string("null"));
  return json + "}";
}

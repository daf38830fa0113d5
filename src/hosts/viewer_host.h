#pragma once

#include <cstdint>

// What the player asks of the replay viewer, whatever the host reads it from (keys, pad,
// clicks, the page's controls).
enum class ViewerCommandKind : uint8_t {
  TOGGLE_PAUSE,  // pause, or go on
  STEP,          // `value` frames forward (or back, when negative), then paused
  FASTER,        // the next speed up
  SLOWER,        // the next speed down
  SPEED,         // the speed `value` (an index into VIEWER_SPEEDS)
  SEEK,          // to frame `value` (1 is the first; past the last is the last), keeping the pause
  SEEK_TENTH,    // to `value` tenths of the run (0: the first frame, 10: the last)
};

struct ViewerCommand {
  ViewerCommandKind kind = ViewerCommandKind::TOGGLE_PAUSE;
  int64_t value = 0;  // as the kind says
};

inline ViewerCommand viewerCommand(ViewerCommandKind kind, int64_t value = 0) {
  return {kind, value};
}

// The speeds of the viewer, slowest first; sound plays at 1x only.
constexpr double VIEWER_SPEEDS[] = {0.25, 0.5, 1, 2, 4, 8};
constexpr int VIEWER_SPEED_COUNT = sizeof VIEWER_SPEEDS / sizeof VIEWER_SPEEDS[0];
constexpr int VIEWER_NORMAL_SPEED = 2;

// Where the viewer stands, for the host's controls drawn over the picture.
struct ViewerStatus {
  int64_t frame = 0;      // the frame on show (0 before the first has ended)
  int64_t lastFrame = 0;  // the run's last frame
  int64_t round = 0;      // the round of `frame`, from 1
  int kills = 0;          // its aliens destroyed so far
  int shieldHits = 0;     // its shield hits so far
  bool paused = false;
  int speed = VIEWER_NORMAL_SPEED;  // an index into VIEWER_SPEEDS
};

// A host that shows a replay in the viewer: its own clock and waits, the picture, the
// speaker, and the player's commands. The viewer keeps the game's time itself.
class ViewerHost {
 public:
  virtual ~ViewerHost() = default;

  // Seconds on the host's steady clock.
  virtual double now() = 0;
  // Waits until now() >= time, keeping the picture on show and taking in events. May throw
  // ProgramEnd (the window closed, the page asked for another game).
  virtual void waitUntil(double time) = 0;
  // Shows the game's screen as it stands, with the viewer's controls over it as `status` says.
  virtual void present(const ViewerStatus& status) = 0;
  // Sounds a tone from `start` (host clock) for `seconds`.
  virtual void startTone(int frequency, double start, double seconds) = 0;
  // The oldest command not yet taken; false when there is none.
  virtual bool takeCommand(ViewerCommand& command) = 0;
  // A round came to its result (won or lost) at `frame`, for a timeline that marks them; each
  // is told once, as the replay first plays it.
  virtual void resultAt(int64_t frame) { (void)frame; }
};

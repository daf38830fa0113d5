#pragma once

// The frame pace every device keeps: frames due one period apart from the first one on.
// Pure arithmetic on the device's clock; the device does the waiting.
//
// - A frame that runs late is made up by the next ones, up to MAX_LAG behind; further behind
//   (a window dragged, a hidden tab, a stalled machine), the pace starts afresh from now
//   rather than rush through the frames missed.
// - A tone wait is time the game spends, as a slow frame would: the pace goes on from its
//   end instead of hurrying to make it up.
class FramePacer {
 public:
  static constexpr double MAX_LAG = 0.25;

  // `framesPerSecond` <= 0: unpaced, every frame is due at once.
  explicit FramePacer(double framesPerSecond);

  // The moment the frame marked at `now` is due (never before the previous one's).
  double markFrame(double now);
  // A wait (for a tone) ended at `time`.
  void waited(double time);
  // The next frame starts the pace afresh (after a wait for a key).
  void restart() { started_ = false; }

  bool paced() const { return period_ > 0; }

 private:
  double period_ = 0;
  double deadline_ = 0;
  bool started_ = false;
};

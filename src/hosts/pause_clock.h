#pragma once

// The game's time on a device that can be paused: the device's own clock with the paused
// spans taken out. While paused the game's time stands still; after a pause it goes on from
// where it stood, so the tone timeline, the frame pacing and a recording carry on exactly as if
// the pause had not happened. Times in seconds; the device's readings never go back.
class PauseClock {
 public:
  // Pauses at device time `now` (nothing when already paused).
  void pause(double now);
  // Resumes at device time `now` (nothing when not paused).
  void resume(double now);
  bool paused() const { return paused_; }

  // The game's time at device time `now`.
  double gameTime(double now) const;

 private:
  bool paused_ = false;
  double pausedAt_ = 0;     // device time of the current pause
  double pausedTotal_ = 0;  // the finished pauses
};

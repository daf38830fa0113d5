#pragma once

#include <cstdint>

#include "hosts/frame_pacer.h"
#include "hosts/viewer_host.h"
#include "services/device.h"
#include "services/frame_observer.h"

// A replay watched with controls: paused and gone on, stepped a frame or ten, played slower
// or faster, sought to any frame. It is the device the replay plays on and the observer of its
// frames: the game's time is its own, as a virtual device keeps it, and the host's clock only
// sets the pace, so that no control can change what the game computes or draws.
//
// Seeking plays the frames up to the one sought without showing or sounding them and stops
// at the end of that frame, where the screen is the one that frame's trace line hashes; a
// frame before the one on show is reached by a new run of the replay from its start (the run
// ends, restartWanted() says so, and the same viewer plays the next run).
class ReplayViewer : public Device, public FrameObserver {
 public:
  // `lastFrame`: the replay's frames, as far as its script tells; `framesPerSecond` its pace at
  // 1x.
  ReplayViewer(ViewerHost& host, double framesPerSecond, int64_t lastFrame);

  double now() override { return time_; }
  void waitUntil(double time) override;
  void startTone(int frequency, double start, double seconds) override;
  void markFrame() override;
  void keepShowing() override;

  void roundStarted() override;
  void frameEnded() override;

  // The run ended to go back to an earlier frame.
  bool restartWanted() const { return restart_; }
  // The run came to the replay's end: its last frame is now known (a script's `frames` may
  // promise more than a key wait lets it play), and a frame sought past it is reached by a
  // new run that stops there.
  void reachedEnd();
  // A new run of the replay begins, on its way to the frame sought.
  void restart();

  const ViewerStatus& status() const { return status_; }

 private:
  bool seeking() const { return target_ > 0; }
  double speed() const { return VIEWER_SPEEDS[status_.speed]; }
  // The host's time at which the game's time `time` is due, at the speed chosen.
  double hostTime(double time) const;
  // From now on the game's time runs from here at the host's pace.
  void anchor();
  // Waits on the host until the game's time is due.
  void hold();
  // Acts on the player's commands; while paused (and `mayPause`), waits for one that goes on.
  void takeCommands(bool mayPause);
  void apply(const ViewerCommand& command);
  void seekTo(int64_t frame);

  ViewerHost& host_;
  double framesPerSecond_;
  FramePacer pacer_;
  double time_ = 0;  // the game's time
  double anchorTime_ = 0;
  double anchorHostTime_ = 0;
  ViewerStatus status_;
  int64_t target_ = 0;      // the frame sought; 0 when none is
  double toneEnd_ = -1;     // the end of the last tone sounded, on the game's time
  double hostToneEnd_ = 0;  // the same on the host's
  bool restart_ = false;
  int64_t lastResult_ = 0;  // the last result told to the host
};

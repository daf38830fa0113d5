// Measures the flashes of a headless run as the window presents it, by the general-flash and
// red-flash rules (flash_counter.h), as reduce-flashes presents it (hosts/flash_softener.h), and
// both of those with the captions of sound-cues over them (hosts/sound_cues.h): plays each input
// script at the pace asked for and prints the worst second of each rule.
//
//   flash_meter [--fps N] [--field WxH] [--limit F] [--presented-limit F] SCRIPT...
//
// --fps is the pace (70 frames a second, as the window's); --field the field in which the
// flashing area is weighed (320x240: a quarter of the screen). The exit code is 1 when a
// script's worst second with reduce-flashes (with or without the captions) has more than
// --limit flashes (3), or without it more than --presented-limit (when given); 2 for a bad
// command line or script.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/session/play_session.h"
#include "flash_counter.h"
#include "hosts/flash_softener.h"
#include "hosts/sound_cues.h"
#include "presented_frames.h"
#include "services/display.h"

namespace {

constexpr PixelLayout RGB_LAYOUT{};

// The presentations of one run, counted frame by frame.
class FlashMeter : public FrameWatcher {
 public:
  FlashMeter(int framesPerSecond, FlashField field)
      : presentedCount_(framesPerSecond, field),
        softenedCount_(framesPerSecond, field),
        cuedCount_(framesPerSecond, field),
        cuedSoftenedCount_(framesPerSecond, field),
        picture_(SCREEN_WIDTH * SCREEN_HEIGHT),
        softened_(SCREEN_WIDTH * SCREEN_HEIGHT),
        cued_(SCREEN_WIDTH * SCREEN_HEIGHT) {}

  void presented(const Screen& screen, double time) override {
    screen_ = screen;
    soften(time);
  }

  // The window presents again while the softened picture settles and while a caption shows:
  // so does the meter, once a frame.
  void onShow(double time) override {
    for (size_t i = 0; i < screen_.size(); ++i)
      picture_[i] = STANDARD_PALETTE[screen_[i] & 15];
    presentedCount_.addPicture(picture_.data());
    if (time > softenedAt_) soften(time);
    softenedCount_.addPicture(softened_.data());
    cues_.presentAt(time);
    cuedCount_.addPicture(withCaptions(picture_));
    cuedSoftenedCount_.addPicture(withCaptions(softened_));
  }

  void toneStarted(int frequency, double start, double seconds) override {
    cues_.hearTone(frequency, start, seconds);
  }

  const FlashCounter& presentedCount() const { return presentedCount_; }
  const FlashCounter& softenedCount() const { return softenedCount_; }
  const FlashCounter& cuedCount() const { return cuedCount_; }
  const FlashCounter& cuedSoftenedCount() const { return cuedSoftenedCount_; }

 private:
  void soften(double time) {
    softener_.present(screen_, time, RGB_LAYOUT, softened_.data(), SCREEN_WIDTH * 4);
    softenedAt_ = time;
  }

  const uint32_t* withCaptions(const std::vector<uint32_t>& picture) {
    if (!cues_.visible()) return picture.data();
    cued_ = picture;
    cues_.draw(RGB_LAYOUT, cued_.data(), SCREEN_WIDTH * 4);
    return cued_.data();
  }

  FlashCounter presentedCount_;
  FlashCounter softenedCount_;
  FlashCounter cuedCount_;
  FlashCounter cuedSoftenedCount_;
  FlashSoftener softener_;
  SoundCues cues_;
  Screen screen_{};
  double softenedAt_ = 0;
  std::vector<uint32_t> picture_;
  std::vector<uint32_t> softened_;
  std::vector<uint32_t> cued_;
};

struct Choices {
  int fps = 70;
  FlashField field;
  double limit = 3;
  std::optional<double> presentedLimit;
  std::vector<std::string> scripts;
};

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: flash_meter [--fps N] [--field WxH] [--limit F] [--presented-limit F] "
               "SCRIPT...\n");
  std::exit(2);
}

Choices readChoices(int argc, char** argv) {
  Choices choices;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--fps" && hasValue) {
      choices.fps = std::atoi(argv[++i]);
    } else if (arg == "--field" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &choices.field.width, &choices.field.height) != 2) {
        usage();
      }
    } else if (arg == "--limit" && hasValue) {
      choices.limit = std::atof(argv[++i]);
    } else if (arg == "--presented-limit" && hasValue) {
      choices.presentedLimit = std::atof(argv[++i]);
    } else if (arg.rfind("--", 0) == 0) {
      usage();
    } else {
      choices.scripts.push_back(arg);
    }
  }
  bool fieldFits = choices.field.width >= 1 && choices.field.width <= SCREEN_WIDTH &&
                   choices.field.height >= 1 && choices.field.height <= SCREEN_HEIGHT;
  if (choices.fps < 1 || !fieldFits || choices.scripts.empty()) usage();
  return choices;
}

std::string describe(const FlashCounter& count, int fps) {
  std::string text;
  for (FlashRule rule : {FlashRule::GENERAL, FlashRule::RED}) {
    WorstSecond worst = count.worst(rule);
    char part[128];
    std::snprintf(part, sizeof part, "%s%s %.1f a second", text.empty() ? "" : ", ",
                  rule == FlashRule::GENERAL ? "general" : "red", worst.flashes);
    text += part;
    if (worst.flashes > 0) {
      std::snprintf(part, sizeof part, " from frame %lld (%.2f s)",
                    static_cast<long long>(worst.firstFrame), double(worst.firstFrame) / fps);
      text += part;
    }
  }
  return text;
}

double worstOfBoth(const FlashCounter& count) {
  return std::max(count.worst(FlashRule::GENERAL).flashes, count.worst(FlashRule::RED).flashes);
}

// Plays one script; false when it breaks a limit. Exits with 2 on a bad script.
bool measure(const std::string& path, const Choices& choices) {
  PlaySession session(SessionChoices{});
  if (!session.openScriptFile(path)) {
    reportSessionEnd(session.refusal());
    std::exit(2);
  }
  FlashMeter meter(choices.fps, choices.field);
  PresentedFrames device(choices.fps, meter);
  SessionEnd end = session.playScript(device);
  if (end.exitCode != EXIT_NORMAL) {
    reportSessionEnd(end);
    std::exit(2);
  }
  device.finish();
  std::printf("%s: %lld frames at %d a second\n", path.c_str(),
              static_cast<long long>(device.framesShown()), choices.fps);
  struct Line {
    const char* name;
    const FlashCounter& count;
    bool softened;
  };
  const Line lines[] = {
      {"presented:", meter.presentedCount(), false},
      {"reduce-flashes:", meter.softenedCount(), true},
      {"sound-cues:", meter.cuedCount(), false},
      {"reduce-flashes + sound-cues:", meter.cuedSoftenedCount(), true},
  };
  bool within = true;
  for (const Line& line : lines) {
    std::printf("  %-28s %s\n", line.name, describe(line.count, choices.fps).c_str());
    std::optional<double> limit = line.softened ? choices.limit : choices.presentedLimit;
    if (limit && worstOfBoth(line.count) > *limit) {
      std::printf("  %s more than %g flashes a second\n", line.name, *limit);
      within = false;
    }
  }
  return within;
}

}  // namespace

int main(int argc, char** argv) {
  Choices choices = readChoices(argc, argv);
  bool within = true;
  for (const std::string& script : choices.scripts)
    within = measure(script, choices) && within;
  return within ? 0 : 1;
}

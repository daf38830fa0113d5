#include "hosts/sound_cues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hosts/cue_captions.h"
#include "services/display.h"
#include "services/services.h"

namespace {

constexpr double FRAME = 1.0 / 70;
constexpr PixelLayout RGB{};
// The page's canvas: red, green and blue in memory order, with an opaque alpha.
constexpr PixelLayout CANVAS{0, 8, 16, 0xFF000000u};

// A tone of the game as the speaker gets it: `duration` in clock ticks.
double toneSeconds(double duration) {
  return tonePeriods(duration) * TONE_CLOCK_PERIOD;
}

// The game's tones, each with the cue it stands for (or none).
TEST(SoundCues, EachToneOfTheGameStandsForItsCue) {
  struct Case {
    const char* what;
    int frequency;
    double duration;
    bool cued;
    SoundCue cue;
  };
  const Case cases[] = {
      {"the kill", 1000, 0.5, true, SoundCue::KILL},
      {"the hit on the shield", 1000, 0.1, true, SoundCue::SHIELD_HIT},
      {"the beams' erase", 100, 0.05, false, SoundCue::KILL},
      {"the laser's first", 3400, 0.03, false, SoundCue::KILL},
      {"the laser's last", 3000, 0.03, false, SoundCue::KILL},
      {"a tone of no length", 1000, 0.01, false, SoundCue::KILL},
  };
  for (const Case& c : cases) {
    SoundCue cue = SoundCue::KILL;
    EXPECT_EQ(cueOfTone(c.frequency, toneSeconds(c.duration), cue), c.cued) << c.what;
    if (c.cued) {
      EXPECT_EQ(cue, c.cue) << c.what;
    }
  }
}

// A caption comes in, stays, and goes; the two cues are apart.
TEST(SoundCues, ACaptionRisesHoldsAndFalls) {
  SoundCues cues;
  cues.hearTone(3400, 0.5, toneSeconds(0.03));
  cues.hearTone(1000, 1.0, toneSeconds(0.5));
  cues.hearTone(1000, 3.0, toneSeconds(0.1));
  const double rise = SoundCues::RISE, fall = SoundCues::FALL;
  struct Case {
    SoundCue cue;
    double time;
    double strength;
  };
  const Case cases[] = {
      {SoundCue::KILL, 0.9, 0},
      {SoundCue::KILL, 1.0, 0},
      {SoundCue::KILL, 1.0 + rise / 2, 0.5},
      {SoundCue::KILL, 1.0 + rise, 1},
      {SoundCue::KILL, 1.0 + SoundCues::KILL_HOLD, 1},
      {SoundCue::KILL, 1.0 + SoundCues::KILL_HOLD + fall / 4, 0.75},
      {SoundCue::KILL, 1.0 + SoundCues::KILL_HOLD + fall, 0},
      {SoundCue::KILL, 3.1, 0},
      {SoundCue::SHIELD_HIT, 2.0, 0},
      {SoundCue::SHIELD_HIT, 3.0 + rise, 1},
      {SoundCue::SHIELD_HIT, 3.0 + SoundCues::HIT_HOLD + fall / 2, 0.5},
      {SoundCue::SHIELD_HIT, 3.0 + SoundCues::HIT_HOLD + fall, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(cues.strength(c.cue, c.time), c.strength, 1e-9)
        << (c.cue == SoundCue::KILL ? "kill" : "hit") << " at " << c.time;
  }
}

// Hits close together, heard while the caption rises, holds or falls: frame by frame it never
// moves faster than its rise or its fall, and never dips while the hits go on.
TEST(SoundCues, HeardAgainACaptionNeverJumpsOrDips) {
  SoundCues cues;
  const double hits[] = {1.0, 1.05, 1.5, 2.0 + SoundCues::HIT_HOLD + 0.1, 3.0};
  size_t next = 0;
  double last = 0;
  for (int frame = 0; frame * FRAME < 5; ++frame) {
    double time = frame * FRAME;
    while (next < std::size(hits) && hits[next] <= time)
      cues.hearTone(1000, hits[next++], toneSeconds(0.1));
    double strength = cues.strength(SoundCue::SHIELD_HIT, time);
    EXPECT_LE(strength - last, FRAME / SoundCues::RISE + 1e-9) << "at " << time;
    EXPECT_LE(last - strength, FRAME / SoundCues::FALL + 1e-9) << "at " << time;
    if (time > 1.0 + SoundCues::RISE && time < 1.5 + SoundCues::HIT_HOLD) {
      EXPECT_EQ(strength, 1) << "at " << time;
    }
    last = strength;
  }
  EXPECT_EQ(last, 0);
}

// The host presents again while a caption is to come, shows or has just gone, once a STEP, and
// not after the present that shows it gone.
TEST(SoundCues, PresentsAgainUntilTheCaptionIsGone) {
  SoundCues cues;
  EXPECT_FALSE(cues.stepDue(1.0));
  cues.hearTone(1000, 2.0, toneSeconds(0.1));
  cues.presentAt(1.99);
  EXPECT_FALSE(cues.visible());
  EXPECT_FALSE(cues.stepDue(1.99 + SoundCues::STEP / 2));
  EXPECT_TRUE(cues.stepDue(2.0 + SoundCues::STEP));
  double end = 2.0 + SoundCues::HIT_HOLD + SoundCues::FALL;
  cues.presentAt(end - 0.001);
  EXPECT_TRUE(cues.visible());
  EXPECT_TRUE(cues.stepDue(end + 1));
  cues.presentAt(end);
  EXPECT_FALSE(cues.visible());
  EXPECT_FALSE(cues.stepDue(end + 1));
}

uint32_t packed(uint32_t rgb, const PixelLayout& layout) {
  return (rgb >> 16 & 0xFF) << layout.redShift | (rgb >> 8 & 0xFF) << layout.greenShift |
         (rgb & 0xFF) << layout.blueShift | layout.fixedBits;
}

bool inBox(const CaptionBox& box, int x, int y) {
  return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
}

// The captions over a picture of the band's red, in the window's and the canvas's layouts: at
// full strength each box is the caption's colour (its frame and words) on black; at half
// strength each pixel is half way from the picture; outside the boxes nothing changes. Both
// boxes lie inside the picture, apart, below the row of the result messages.
TEST(SoundCues, CaptionsAreDrawnInTheirBoxesOnly) {
  const uint32_t band = STANDARD_PALETTE[4];
  for (const PixelLayout& layout : {RGB, CANVAS}) {
    for (double strength : {1.0, 0.5}) {
      std::vector<uint32_t> picture(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT, packed(band, layout));
      drawCaption(SoundCue::KILL, strength, layout, picture.data(), SCREEN_WIDTH * 4);
      drawCaption(SoundCue::SHIELD_HIT, strength, layout, picture.data(), SCREEN_WIDTH * 4);
      CaptionBox kill = captionBox(SoundCue::KILL), hit = captionBox(SoundCue::SHIELD_HIT);
      int inked[2] = {0, 0};
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
          uint32_t seen = picture[size_t(y) * SCREEN_WIDTH + x];
          int which = inBox(kill, x, y) ? 0 : inBox(hit, x, y) ? 1 : -1;
          if (which < 0) {
            ASSERT_EQ(seen, packed(band, layout)) << x << ", " << y;
            continue;
          }
          uint32_t colour = captionColour(which == 0 ? SoundCue::KILL : SoundCue::SHIELD_HIT);
          bool ink = false;
          if (strength == 1) {
            ink = seen == packed(colour, layout);
            ASSERT_TRUE(ink || seen == packed(0, layout)) << x << ", " << y;
          } else {
            uint32_t halfInk =
                packed(((band >> 1) & 0x7F7F7F) + ((colour >> 1) & 0x7F7F7F), layout);
            ink = seen == halfInk;
            ASSERT_TRUE(ink || seen == packed((band >> 1) & 0x7F7F7F, layout)) << x << ", " << y;
          }
          inked[which] += ink;
        }
      }
      // The frame, and the words' strokes.
      EXPECT_GT(inked[0], 2 * (kill.width + kill.height) + 100);
      EXPECT_GT(inked[1], 2 * (hit.width + hit.height) + 60);
    }
  }
  CaptionBox kill = captionBox(SoundCue::KILL), hit = captionBox(SoundCue::SHIELD_HIT);
  EXPECT_LT(kill.left + kill.width, hit.left);
  for (const CaptionBox& box : {kill, hit}) {
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.left + box.width, SCREEN_WIDTH);
    EXPECT_GE(box.top, 448);
    EXPECT_LE(box.top + box.height, SCREEN_HEIGHT);
  }
}

// Without a cue heard, or once it has gone, the picture is left as it is.
TEST(SoundCues, NothingIsDrawnWithoutACaption) {
  SoundCues cues;
  std::vector<uint32_t> picture(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT, 0x123456);
  const std::vector<uint32_t> before = picture;
  cues.presentAt(1.0);
  cues.draw(RGB, picture.data(), SCREEN_WIDTH * 4);
  cues.hearTone(1000, 1.0, toneSeconds(0.5));
  cues.hearTone(3300, 1.1, toneSeconds(0.03));
  cues.presentAt(5.0);
  cues.draw(RGB, picture.data(), SCREEN_WIDTH * 4);
  EXPECT_EQ(picture, before);
  cues.presentAt(1.5);
  cues.draw(RGB, picture.data(), SCREEN_WIDTH * 4);
  EXPECT_NE(picture, before);
}

}  // namespace

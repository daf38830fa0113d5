#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/flash_softener.h"
#include "hosts/picture_scaling.h"
#include "hosts/sdl/blended_conversion.h"
#include "hosts/sdl/card_picture.h"
#include "hosts/sdl/window_geometry.h"
#include "hosts/sound_cues.h"
#include "hosts/viewer_host.h"
#include "services/display.h"
#include "services/screen_conversion.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// The window and what shows the screen in it: a renderer and its texture, or (where drawing
// is done by the processor anyway) the window's framebuffer, scaled in the same pass as the
// colour look-up. Keeps the picture's place in the window as it is resized, scaled as asked
// (sharp, integer or nearest), and shows a card (hosts/sdl/card_picture.h) before the game
// begins and while it is paused.
class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Opens the window (SDL's video must be started); false and the reason when it cannot.
  // `scale` 0: fit the desktop, at most 2; a scale too large for the desktop gives the largest
  // that fits, with one line on standard error saying so.
  bool open(int scale, bool fullscreen, PictureScaling scaling, std::string& error);
  // Shows the screen as it stands.
  void present();
  // The window's size changed: the picture is placed anew.
  void updatePicture();
  // Full screen on or off; true when it is now on.
  bool toggleFullscreen();
  // The card shown from now on over the screen, dimmed (NONE: the screen itself). May be set
  // before open(), so that the first picture shown is the card.
  void setCard(Card card) { card_ = card; }
  // reduce-flashes: the screen is shown through a flash softener (hosts/flash_softener.h). Set
  // before open().
  void reduceFlashes();
  // The softened picture goes on changing with the screen unchanged: present again.
  bool settling() const;
  // sound-cues: the captions of `cues` are drawn over the picture at every present (not over
  // the start and pause cards), as they stand at their last presentAt(). Set before open().
  void showSoundCues(const SoundCues* cues);
  // The way of playing in use, whose controls and words the cards show.
  void setWay(ControlWay way) { way_ = way; }
  // The inputs bound to fire, view and end, as the cards show them.
  void setBindings(const Bindings& bindings) { boundWords_ = BindingWords(bindings); }
  ControlWay way() const { return way_; }
  // The window's title, and a line over the top of the picture (the result card, drawn over
  // the presentation only), say how to go on after a round's result; or the title is the
  // game's name.
  void showTitleHint(bool shown);
  // The title is the game's name followed by `status` (the replay viewer's place).
  void showTitleStatus(const char* status);
  // The replay viewer's bar (hosts/sdl/viewer_bar.h) over the picture from now on, saying
  // where it stands as `status` does; null: none.
  void showViewerBar(const ViewerStatus* status);
  // Holds the pointer inside the window while it has the focus.
  void grabPointer(bool grab);
  // The game draws no pointer of its own and wants none over the picture; over the bars the
  // desktop's pointer shows where the window ends. Hides or shows it where it stands now;
  // while a pad drives the aim it stays hidden.
  void followPointer(bool padDriving = false);

  const PictureRect& picture() const { return picture_; }
  // Window coordinates (of events) in drawable pixels.
  double drawableX(int windowX) const { return windowX * drawableScaleX_; }
  double drawableY(int windowY) const { return windowY * drawableScaleY_; }

 private:
  bool mapColours(uint32_t pixelFormat);
  // The screen shown when no card is: the game's, or a copy with the viewer's bar over it.
  const Screen& shownScreen();
  void presentToFramebuffer();
  void presentWithRenderer();
  // Whether the captions of the sound cues go over this present.
  bool cuesOver() const;
  // The picture of this present as 640 x 480 pixels of the window into softened_, with the
  // captions over it.
  void composePicture(const Screen& screen);
  // The texture of the prescaled picture for smooth scaling, made again when the prescale
  // changes; none without smooth scaling or where the renderer cannot draw into a texture.
  void makePrescaled();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  ColourPairs colours_;
  uint32_t palette_[16] = {};
  uint32_t colours32_[32] = {};  // palette_ for any index & 31
  uint32_t cardColours_[32] = {};
  uint32_t resultColours_[32] = {};  // the result card's: the screen undimmed
  PictureScaling scaling_ = PictureScaling::SHARP;
  PicturePlacement placement_;
  SDL_Texture* prescaled_ = nullptr;
  int prescaledScale_ = 0;
  Card card_ = Card::NONE;
  ControlWay way_ = ControlWay::MOUSE;
  BindingWords boundWords_{Bindings::defaults()};
  Card shown_ = Card::NONE;  // the card drawn at the last present
  Screen cardPicture_{};
  bool viewerBar_ = false;
  ViewerStatus barStatus_;
  Screen barPicture_{};  // the screen with the viewer's bar over it
  bool titleHint_ = false;
  bool framebuffer_ = false;
  bool clearBars_ = true;
  std::vector<int> columnSource_;      // screen column of each picture column
  std::vector<int> rowSource_;         // screen row of each picture row
  std::vector<SourceTap> columnTaps_;  // the same, blended (smooth scaling and the cards)
  std::vector<SourceTap> rowTaps_;
  std::vector<uint32_t> upperRow_;  // scratch rows of the blending
  std::vector<uint32_t> lowerRow_;
  PictureRect picture_;
  int outputWidth_ = 0;  // drawable pixels of the window
  int outputHeight_ = 0;
  double drawableScaleX_ = 1;  // drawable pixels per window coordinate
  double drawableScaleY_ = 1;
  bool cursorShown_ = true;
  std::unique_ptr<FlashSoftener> softener_;
  PixelLayout layout_;  // the window's pixels, for the softener
  // The softened picture, or the picture with captions, before the framebuffer's scaling.
  std::vector<uint32_t> softened_;
  const SoundCues* cues_ = nullptr;
};

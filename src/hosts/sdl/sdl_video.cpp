#include "hosts/sdl/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hosts/sdl/card_picture.h"
#include "hosts/sdl/display_loss.h"
#include "hosts/sdl/viewer_bar.h"
#include "hosts/sdl/window_icon.h"
#include "services/display.h"

namespace {

constexpr const char* TITLE = "Vortanix";

// Whether the renderer draws with the processor: SDL's software renderer, or OpenGL carried out
// in software (Mesa's llvmpipe and softpipe, or another software rasteriser).
bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
  if (!name) return false;
  return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
         std::strstr(name, "Software Rasterizer") || std::strstr(name, "SWR");
}

// The time a picture is presented at, for the softener's blend.
double steadySeconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlVideo::~SdlVideo() {
  // A lost display takes no more calls; the process ends soon.
  if (displayLost()) return;
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlVideo::open(int scale, bool fullscreen, PictureScaling scaling, std::string& error) {
  scaling_ = scaling;
  SDL_DisplayMode desktop;
  std::string small;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && isSmallDesktop(desktop.w, desktop.h, small)) {
    if (!fullscreen) std::fprintf(stderr, "%s\n", small.c_str());
    fullscreen = true;
    scale = 1;
  }
  SDL_Rect usable;
  bool knowsUsable = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (scale > 0 && knowsUsable) {
    std::string notice;
    scale = fittingScale(scale, usable.w, usable.h, notice);
    if (!notice.empty()) std::fprintf(stderr, "%s\n", notice.c_str());
  }
  if (scale <= 0) {
    SDL_DisplayMode mode;
    if (knowsUsable) {
      scale = defaultScale(usable.w, usable.h);
    } else if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      scale = defaultScale(mode.w, mode.h);
    } else {
      scale = 1;
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, flags);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH / 4, SCREEN_HEIGHT / 4);
  setWindowIcon(window_);
  watchDisplayLoss(window_);
  // No vsync: the frame pace is the game's own, and a present must not wait for the display.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // When the drawing is done by the processor anyway (SDL's software renderer, or OpenGL drawn
  // in software: no graphics card, a virtual or remote display), the picture is drawn straight
  // into the window's framebuffer, scaled in the same pass as the colour look-up: far cheaper
  // than either. A renderer asked for by name is kept.
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  if (!(asked && *asked) && (!renderer_ || drawsInSoftware(renderer_))) {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface && surface->format->BytesPerPixel == 4) {
      framebuffer_ = true;
      mapColours(surface->format->format);
    } else {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!framebuffer_) {
    if (!renderer_) {
      error = SDL_GetError();
      return false;
    }
    // The texture in the window's own 32-bit format (without alpha, never blended):
    // presenting is then a plain scaled copy, with no conversion or blending in the renderer.
    Uint32 pixelFormat = SDL_GetWindowPixelFormat(window_);
    if (SDL_BITSPERPIXEL(pixelFormat) != 24 || SDL_BYTESPERPIXEL(pixelFormat) != 4 ||
        SDL_ISPIXELFORMAT_ALPHA(pixelFormat)) {
      pixelFormat = SDL_PIXELFORMAT_RGB888;
    }
    texture_ = SDL_CreateTexture(renderer_, pixelFormat, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                 SCREEN_HEIGHT);
    if (!texture_) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    if (!mapColours(pixelFormat)) {
      error = SDL_GetError();
      return false;
    }
  }

  updatePicture();
  present();
  return true;
}

void SdlVideo::reduceFlashes() {
  softener_ = std::make_unique<FlashSoftener>();
  softened_.resize(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
}

void SdlVideo::showSoundCues(const SoundCues* cues) {
  cues_ = cues;
  softened_.resize(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
}

bool SdlVideo::cuesOver() const {
  return cues_ && (shown_ == Card::NONE || shown_ == Card::RESULT) && cues_->visible();
}

void SdlVideo::composePicture(const Screen& screen) {
  uint32_t* picture = softened_.data();
  if (shown_ == Card::RESULT) {
    for (size_t i = 0; i < softened_.size(); ++i)
      picture[i] = resultColours_[cardPicture_[i] & 31];
  } else if (softener_) {
    softener_->present(screen, steadySeconds(), layout_, picture, SCREEN_WIDTH * 4);
  } else {
    convertScreen(screen, colours_, picture, SCREEN_WIDTH * 4);
  }
  if (cuesOver()) cues_->draw(layout_, picture, SCREEN_WIDTH * 4);
}

bool SdlVideo::settling() const {
  return softener_ && softener_->stepDue(steadySeconds());
}

bool SdlVideo::mapColours(uint32_t pixelFormat) {
  SDL_PixelFormat* format = SDL_AllocFormat(pixelFormat);
  if (!format) return false;
  layout_ = {format->Rshift, format->Gshift, format->Bshift, format->Amask};
  for (int i = 0; i < 16; ++i) {
    uint32_t rgb = STANDARD_PALETTE[i];
    palette_[i] = SDL_MapRGB(format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
  }
  SDL_FreeFormat(format);
  colours_ = makeColourPairs(palette_);
  for (int i = 0; i < 32; ++i)
    colours32_[i] = palette_[i & 15];
  cardColours(palette_, cardColours_);
  cardColours(palette_, resultColours_, false);
  return true;
}

void SdlVideo::present() {
  // The card is drawn anew over the screen as it stands: the start card goes up before the
  // game has drawn its first frame.
  shown_ = card_ != Card::NONE ? card_ : titleHint_ ? Card::RESULT : Card::NONE;
  if (shown_ != Card::NONE)
    drawCardPicture(shown_, way_, boundWords_, displayScreen(), cardPicture_);
  if (framebuffer_) {
    presentToFramebuffer();
  } else {
    presentWithRenderer();
  }
}

void SdlVideo::presentWithRenderer() {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    if (shown_ != Card::NONE) {
      const uint32_t* colours = shown_ == Card::RESULT ? resultColours_ : cardColours_;
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const uint8_t* source = cardPicture_.data() + ptrdiff_t(y) * SCREEN_WIDTH;
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pixels) + ptrdiff_t(y) * pitch);
        for (int x = 0; x < SCREEN_WIDTH; ++x)
          out[x] = colours[source[x] & 31];
      }
    } else if (softener_) {
      softener_->present(shownScreen(), steadySeconds(), layout_, pixels, pitch);
    } else {
      convertScreen(shownScreen(), colours_, pixels, pitch);
    }
    if (cuesOver()) cues_->draw(layout_, pixels, pitch);
    SDL_UnlockTexture(texture_);
  }
  SDL_Texture* shown = texture_;
  if (prescaled_) {
    // Sharp pixels up to the whole scale, then smoothly to the picture's size.
    SDL_SetRenderTarget(renderer_, prescaled_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    shown = prescaled_;
  }
  // The bars are black; a picture that covers the whole window needs no clearing first.
  if (picture_.x != 0 || picture_.y != 0 || picture_.width != outputWidth_ ||
      picture_.height != outputHeight_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Rect target{picture_.x, picture_.y, picture_.width, picture_.height};
  SDL_RenderCopy(renderer_, shown, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void SdlVideo::presentToFramebuffer() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (surface->w != outputWidth_ || surface->h != outputHeight_) updatePicture();
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (clearBars_) {
    SDL_FillRect(surface, nullptr, palette_[0]);
    clearBars_ = false;
  }
  // The part of the picture inside the window: all of it, but for a whole scale larger than
  // the window, which shows the picture's middle.
  int left = std::max(0, -picture_.x), top = std::max(0, -picture_.y);
  int width = std::min(picture_.width, outputWidth_ - picture_.x) - left;
  int height = std::min(picture_.height, outputHeight_ - picture_.y) - top;
  unsigned char* origin = static_cast<unsigned char*>(surface->pixels) +
                          ptrdiff_t(picture_.y + top) * surface->pitch +
                          ptrdiff_t(picture_.x + left) * 4;
  BlendRows scratch{upperRow_.data(), lowerRow_.data()};
  const Screen& screen = shown_ == Card::NONE ? shownScreen() : displayScreen();
  if (width <= 0 || height <= 0) {
    // nothing of the picture shows
  } else if (shown_ != Card::NONE && !cuesOver()) {
    convertBlended(cardPicture_.data(), shown_ == Card::RESULT ? resultColours_ : cardColours_,
                   columnTaps_.data() + left, width, rowTaps_.data() + top, height, scratch, origin,
                   surface->pitch);
  } else if (softener_ || cuesOver()) {
    composePicture(screen);
    convertBlended(softened_.data(), colours32_, columnTaps_.data() + left, width,
                   rowTaps_.data() + top, height, scratch, origin, surface->pitch);
  } else if (placement_.smooth) {
    convertBlended(screen.data(), colours32_, columnTaps_.data() + left, width,
                   rowTaps_.data() + top, height, scratch, origin, surface->pitch);
  } else if (width == SCREEN_WIDTH && height == SCREEN_HEIGHT) {
    convertScreen(screen, colours_, origin, surface->pitch);
  } else {
    convertScreenScaled(screen, palette_, columnSource_.data() + left, width,
                        rowSource_.data() + top, height, origin, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

const Screen& SdlVideo::shownScreen() {
  if (!viewerBar_) return displayScreen();
  barPicture_ = displayScreen();
  drawViewerBar(barStatus_, way_, barPicture_);
  return barPicture_;
}

void SdlVideo::showViewerBar(const ViewerStatus* status) {
  viewerBar_ = status != nullptr;
  if (status) barStatus_ = *status;
}

bool SdlVideo::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  updatePicture();
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlVideo::showTitleHint(bool shown) {
  if (shown == titleHint_ || !window_) return;
  titleHint_ = shown;
  // While the game waits for a key after a round's result, the hint stays outside the game's
  // picture, in the mouse's and the keyboard's words with the key bound to end. Plain ASCII,
  // which every display takes whatever the locale.
  char title[160];
  std::snprintf(title, sizeof title, "%s - %s", TITLE, boundWords_.newRound(ControlWay::MOUSE));
  SDL_SetWindowTitle(window_, shown ? title : TITLE);
}

void SdlVideo::showTitleStatus(const char* status) {
  if (!window_) return;
  titleHint_ = false;
  char title[160];
  std::snprintf(title, sizeof title, "%s - %s", TITLE, status);
  SDL_SetWindowTitle(window_, title);
}

void SdlVideo::makePrescaled() {
  int scale = placement_.smooth && SDL_RenderTargetSupported(renderer_) ? placement_.prescale : 0;
  if (scale == prescaledScale_ && (scale == 0 || prescaled_)) return;
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  prescaled_ = nullptr;
  prescaledScale_ = scale;
  if (scale == 0) return;
  Uint32 format = 0;
  SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
  prescaled_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, SCREEN_WIDTH * scale,
                                 SCREEN_HEIGHT * scale);
  // Without it the picture is scaled with sharp pixels straight to its size.
  if (!prescaled_) return;
  SDL_SetTextureBlendMode(prescaled_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
}

void SdlVideo::updatePicture() {
  int width = 0, height = 0, windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (framebuffer_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface) {
      width = surface->w;
      height = surface->h;
    }
  } else {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }
  placement_ = placePicture(width, height, scaling_);
  picture_ = placement_.picture;
  outputWidth_ = width;
  outputHeight_ = height;
  drawableScaleX_ = windowWidth > 0 ? double(width) / windowWidth : 1;
  drawableScaleY_ = windowHeight > 0 ? double(height) / windowHeight : 1;
  if (framebuffer_) {
    // Which screen columns and rows each picture pixel shows, and how much of each.
    columnTaps_ = sourceTaps(picture_.width, SCREEN_WIDTH, placement_);
    rowTaps_ = sourceTaps(picture_.height, SCREEN_HEIGHT, placement_);
    columnSource_.resize(columnTaps_.size());
    rowSource_.resize(rowTaps_.size());
    for (size_t x = 0; x < columnTaps_.size(); ++x)
      columnSource_[x] = columnTaps_[x].first;
    for (size_t y = 0; y < rowTaps_.size(); ++y)
      rowSource_[y] = rowTaps_[y].first;
    upperRow_.resize(columnTaps_.size());
    lowerRow_.resize(columnTaps_.size());
    clearBars_ = true;
  } else {
    makePrescaled();
  }
}

void SdlVideo::grabPointer(bool grab) {
  SDL_SetWindowGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
}

void SdlVideo::followPointer(bool padDriving) {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  bool over = padDriving || overPicture(drawableX(x), drawableY(y), picture_);
  if (over == cursorShown_) {
    SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
    cursorShown_ = !over;
  }
}

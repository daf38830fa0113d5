/*
 * Paints the icon's colour indices into a temporary 32-bit surface and hands it to SDL, which
 * keeps its own copy, so the surface is freed straight away.
 */
#include "hosts/sdl/window_icon.h"

#include <SDL.h>

#include "icon_pixels.h"
#include "services/display.h"

void setWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;  // a window without an icon still plays
  auto* pixels = static_cast<Uint8*>(icon->pixels);
  for (int y = 0; y < WINDOW_ICON_SIZE; ++y) {
    // The pitch is in bytes, so the row is found before the cast.
    auto* row = reinterpret_cast<Uint32*>(pixels + y * icon->pitch);
    for (int x = 0; x < WINDOW_ICON_SIZE; ++x)
      row[x] = 0xFF000000u | STANDARD_PALETTE[WINDOW_ICON[y * WINDOW_ICON_SIZE + x] & 15];
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

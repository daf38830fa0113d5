/*
 * Reads the mappings file into memory up to the limit, trims it to whole lines if longer and hands
 * it to SDL. Failures are only printed, so the caller goes on without the mappings.
 */
#include "hosts/sdl/pad_mappings.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "services/quoted_text.h"

void addPadMappings(const std::string& path) {
  std::string shown = escapeText(path);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    std::fprintf(stderr, "%s: cannot read the pad mappings: %s\n", shown.c_str(), SDL_GetError());
    return;
  }
  // One byte past the limit tells a file that is longer.
  std::string text(PAD_MAPPINGS_MOST_BYTES + 1, '\0');
  size_t got = 0;
  // A read may return less than asked, so it repeats until the buffer is full or nothing more
  // comes.
  for (size_t read;
       got < text.size() && (read = SDL_RWread(file, text.data() + got, 1, text.size() - got)) > 0;)
    got += read;
  SDL_RWclose(file);
  text.resize(got);
  if (got > PAD_MAPPINGS_MOST_BYTES) {
    // The search starts at the last byte allowed: a newline there keeps the full limit, and no
    // newline at all keeps nothing.
    size_t end = text.rfind('\n', PAD_MAPPINGS_MOST_BYTES - 1);
    text.resize(end == std::string::npos ? 0 : end + 1);
    std::fprintf(stderr,
                 "%s: the pad mappings are longer than %zu MiB; only their first %zu lines are "
                 "used\n",
                 shown.c_str(), PAD_MAPPINGS_MOST_BYTES / (1024 * 1024),
                 size_t(std::count(text.begin(), text.end(), '\n')));
  }
  SDL_RWops* mappings = SDL_RWFromConstMem(text.data(), int(text.size()));
  if (!mappings || SDL_GameControllerAddMappingsFromRW(mappings, 1) < 0) {
    std::fprintf(stderr, "%s: cannot read the pad mappings: %s\n", shown.c_str(), SDL_GetError());
  }
}

#pragma once

#include <string_view>

// The won run the game ships for its demo when the player has no best win of their own (a
// round won in 1941 frames), built into the program from src/app/attract/shipped_demo.replay.
std::string_view shippedDemo();

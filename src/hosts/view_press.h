#pragma once

#include <string>

// How a press of the right button (switch the view) reaches the game. The game switches on
// every frame the button is down, so a press held for two frames switches twice and leaves the
// view where it was: by default a press is handed over as one frame down, then up, however long
// it is held; HELD hands over the button as it is held.
enum class ViewPress {
  ONCE,  // one frame a press
  HELD,  // every frame the button is down
};

inline const char* viewPressName(ViewPress press) {
  return press == ViewPress::HELD ? "held" : "once";
}

// False when `name` is neither once nor held.
inline bool readViewPress(const std::string& name, ViewPress& press) {
  for (ViewPress each : {ViewPress::ONCE, ViewPress::HELD}) {
    if (name == viewPressName(each)) {
      press = each;
      return true;
    }
  }
  return false;
}

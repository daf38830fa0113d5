#pragma once

// The page's gamepad settings: their defaults and the bounds the page's options are held to
// (?pad-deadzone, ?pad-curve, ?pad-speed). The window's pad reads the same numbers.
constexpr double PAD_DEADZONE_DEFAULT = 20;  // percent of the stick's travel, radial
constexpr double PAD_DEADZONE_MAX = 90;
constexpr double PAD_CURVE_DEFAULT = 2;  // the response's exponent beyond the dead zone
constexpr double PAD_CURVE_MIN = 1;
constexpr double PAD_CURVE_MAX = 3;
constexpr double PAD_SPEED_DEFAULT = 1;  // 1: full tilt crosses the width in about 0.75 s
constexpr double PAD_SPEED_MIN = 0.25;
constexpr double PAD_SPEED_MAX = 4;

#include "services/display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "services/fnv1a.h"
#include "services/internal/byte_chunk.h"
#include "services/internal/display_state.h"
#include "services/internal/row_pass.h"
#include "services/numeric.h"
#include "services/text_font.h"

DisplayState displayState;
// Starts on a cache line, and so does every row (640 is a multiple of 64): the 16-byte chunks
// of the fill and the present never straddle two lines, wherever the linker puts the screen.
alignas(64) Screen displayPixels{};

namespace {

constexpr PixelRect WHOLE_SCREEN = {0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};

Screen& screenPixels = displayPixels;
DisplayState& state = displayState;

uint8_t* rowStart(int64_t y) {
  return screenRow(y);
}

// memset of the same stretch of `length` bytes from `bytes` on `rows` rows one below the other,
// for the few-pixel rows of stars, outlines and boxes: up to 32 bytes a row as two overlapping
// stores with no call, the stores chosen once for all the rows; longer rows the path's way.
inline void fillRows(uint8_t* bytes, int64_t rows, uint8_t colour, size_t length) {
  const size_t end = size_t(rows) * SCREEN_WIDTH;
  if (length > 2 * CHUNK_BYTES) {
    rowPass.fillLongRows(bytes, rows, colour, length);
  } else if (length >= CHUNK_BYTES) {
    ByteChunk chunk = chunkOf(colour);
    for (size_t at = 0, tail = length - CHUNK_BYTES; at < end; at += SCREEN_WIDTH) {
      storeChunk(bytes + at, chunk);
      storeChunk(bytes + at + tail, chunk);
    }
  } else if (length >= 8) {
    uint64_t eight = 0x0101010101010101ULL * colour;
    for (size_t at = 0, tail = length - 8; at < end; at += SCREEN_WIDTH) {
      std::memcpy(bytes + at, &eight, 8);
      std::memcpy(bytes + at + tail, &eight, 8);
    }
  } else if (length >= 4) {
    uint32_t four = 0x01010101U * colour;
    for (size_t at = 0, tail = length - 4; at < end; at += SCREEN_WIDTH) {
      std::memcpy(bytes + at, &four, 4);
      std::memcpy(bytes + at + tail, &four, 4);
    }
  } else if (length >= 2) {
    uint16_t two = uint16_t(0x0101U * colour);
    for (size_t at = 0, tail = length - 2; at < end; at += SCREEN_WIDTH) {
      std::memcpy(bytes + at, &two, 2);
      std::memcpy(bytes + at + tail, &two, 2);
    }
  } else if (length == 1) {
    for (size_t at = 0; at < end; at += SCREEN_WIDTH)
      bytes[at] = colour;
  }
}

void fillSpanWithin(const PixelRect& clip, int64_t y, int64_t x1, int64_t x2, uint8_t colour) {
  if (y < clip.y1 || y > clip.y2) return;
  x1 = std::max<int64_t>(x1, clip.x1);
  x2 = std::min<int64_t>(x2, clip.x2);
  if (x1 > x2) return;
  fillRows(rowStart(y) + x1, 1, colour, size_t(x2 - x1 + 1));
}

// The outline of the rectangle x1..x2, y1..y2 (sorted), clipped to `clip`: the top and bottom
// rows, then both sides in one pass down the rows between them.
void outlineWithin(const PixelRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                   uint8_t colour) {
  fillSpanWithin(clip, y1, x1, x2, colour);
  fillSpanWithin(clip, y2, x1, x2, colour);
  int64_t top = std::max<int64_t>(y1 + 1, clip.y1), bottom = std::min<int64_t>(y2 - 1, clip.y2);
  bool left = x1 >= clip.x1 && x1 <= clip.x2, right = x2 >= clip.x1 && x2 <= clip.x2;
  if (top > bottom || !(left || right)) return;
  uint8_t* row = rowStart(top);
  const size_t end = size_t(bottom - top + 1) * SCREEN_WIDTH;
  for (size_t at = 0; at < end; at += SCREEN_WIDTH) {
    if (left) row[at + size_t(x1)] = colour;
    if (right) row[at + size_t(x2)] = colour;
  }
}

// The same outline for a rectangle wholly in the view: nothing to clip.
void outlineInView(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour) {
  const size_t length = size_t(x2 - x1 + 1);
  fillRows(rowStart(y1) + x1, 1, colour, length);
  fillRows(rowStart(y2) + x1, 1, colour, length);
  uint8_t* row = rowStart(y1);
  const size_t end = size_t(y2 - y1) * SCREEN_WIDTH;
  for (size_t at = SCREEN_WIDTH; at < end; at += SCREEN_WIDTH) {
    row[at + size_t(x1)] = colour;
    row[at + size_t(x2)] = colour;
  }
}

// Whether every pixel of the screen comes back to itself through userPointOf and the window
// mapping, tried pixel by pixel (each axis on its own: the two are mapped apart). Worked out
// once per window and view for the turtle, which moves from pixel to pixel: where it holds, the
// pixel a move ends on is the pixel of the new last point, without mapping the point again.
bool pixelsComeBack() {
  const AxisMapping mapX = mappingX(), mapY = mappingY();
  for (int64_t x = 0; x < SCREEN_WIDTH; ++x) {
    double user = userPointOf({x, 0}).x;
    if (!std::isfinite(user) || mapX.pixelOf(user) != double(x)) return false;
  }
  for (int64_t y = 0; y < SCREEN_HEIGHT; ++y) {
    double user = userPointOf({0, y}).y;
    if (!std::isfinite(user) || mapY.pixelOf(user) != double(y)) return false;
  }
  return true;
}

void changeView(const PixelRect& view, bool set) {
  bool same = view.x1 == state.view.x1 && view.y1 == state.view.y1 && view.x2 == state.view.x2 &&
              view.y2 == state.view.y2;
  state.view = view;
  state.viewSet = set;
  if (!same) state.pixelsComeBack = pixelsComeBack();
  PixelPoint centre = {view.x1 + (view.x2 - view.x1 + 1) / 2,
                       view.y1 + (view.y2 - view.y1 + 1) / 2};
  state.last = userPointOf(centre);
  resetTurtle();
}

// Whether a mapped coordinate lies on the view's pixels along one axis (false when not a number).
inline bool withinView(double pixel, int first, int last) {
  return pixel >= double(first) && pixel <= double(last);
}

// A box's corners as sorted pixels, clamped; false when a coordinate is not a number. `inView`
// tells whether all four lay in the view: then they are whole numbers on the screen, the clamps
// would change nothing, and neither would clipping to the view. Inlined into drawBox and
// fillBox: as a call, its four results went through memory.
[[gnu::always_inline]] inline bool boxCorners(const Point& p1, const Point& p2, int64_t& x1,
                                              int64_t& y1, int64_t& x2, int64_t& y2, bool& inView) {
  UserPoint first = firstPoint(p1);
  UserPoint second = secondPoint(p2, first);
  setLastPoint(second);
  const AxisMapping mapX = mappingX(), mapY = mappingY();
  double px1 = mapX.pixelOf(first.x), py1 = mapY.pixelOf(first.y);
  double px2 = mapX.pixelOf(second.x), py2 = mapY.pixelOf(second.y);
  const PixelRect& v = state.view;
  inView = withinView(px1, v.x1, v.x2) && withinView(px2, v.x1, v.x2) &&
           withinView(py1, v.y1, v.y2) && withinView(py2, v.y1, v.y2);
  if (inView) {
    x1 = int64_t(std::min(px1, px2));
    x2 = int64_t(std::max(px1, px2));
    y1 = int64_t(std::min(py1, py2));
    y2 = int64_t(std::max(py1, py2));
    return true;
  }
  if (!clampPixel(px1, x1) || !clampPixel(py1, y1) || !clampPixel(px2, x2) ||
      !clampPixel(py2, y2)) {
    return false;
  }
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return true;
}

void drawCell(int row, int column, unsigned char character) {
  static constexpr std::array<uint8_t, CELL_HEIGHT> BLANK{};
  const auto& glyph = character >= FONT_FIRST_CHAR && character <= FONT_LAST_CHAR
                          ? FONT_GLYPHS[character - FONT_FIRST_CHAR]
                          : BLANK;
  int x0 = (column - 1) * CELL_WIDTH;
  int y0 = (row - 1) * CELL_HEIGHT;
  for (int r = 0; r < CELL_HEIGHT; ++r) {
    uint8_t* pixel = rowStart(y0 + r) + x0;
    for (int c = 0; c < CELL_WIDTH; ++c) {
      pixel[c] = (glyph[r] & (0x80 >> c)) ? state.textColour : 0;
    }
  }
}

}  // namespace

// ---- shared with flood_fill.cpp and turtle.cpp ----

uint8_t colourIndex(int colour) {
  return uint8_t(colour & 15);
}

UserPoint firstPoint(const Point& point) {
  if (!point.isOffset) return {point.x, point.y};
  return {state.last.x + point.x, state.last.y + point.y};
}

UserPoint secondPoint(const Point& point, UserPoint first) {
  if (!point.isOffset) return {point.x, point.y};
  return {first.x + point.x, first.y + point.y};
}

void setLastPoint(UserPoint point) {
  if (std::isfinite(point.x) && std::isfinite(point.y)) state.last = point;
}

UserPoint userPointOf(PixelPoint pixel) {
  const PixelRect& v = state.view;
  if (!state.windowSet) return {double(pixel.x - v.x1), double(pixel.y - v.y1)};
  // A view one pixel wide maps every world coordinate onto it; any one of them will do.
  double x = v.x2 == v.x1
                 ? state.windowX1
                 : state.windowX1 + double(pixel.x - v.x1) * (state.windowX2 - state.windowX1) /
                                        double(v.x2 - v.x1);
  double y = v.y2 == v.y1
                 ? state.windowY1
                 : state.windowY1 + double(pixel.y - v.y1) * (state.windowY2 - state.windowY1) /
                                        double(v.y2 - v.y1);
  return {x, y};
}

void paintSpan(int64_t y, int64_t x1, int64_t x2, uint8_t colour) {
  fillSpanWithin(state.view, y, x1, x2, colour);
}

void resetTurtle() {
  DisplayState fresh;
  state.turtleHeading = fresh.turtleHeading;
  state.turtleScale = fresh.turtleScale;
}

// ---- the display services ----

void setGraphicsMode() {
  screenPixels.fill(0);
  state = DisplayState{};
  state.pixelsComeBack = pixelsComeBack();
}

void setTextColour(int colour) {
  state.textColour = colourIndex(colour);
}

void locateText(int row, int column) {
  state.textRow = std::clamp(row, 1, TEXT_ROWS);
  state.textColumn = std::clamp(column, 1, TEXT_COLUMNS);
}

void printText(std::string_view text) {
  for (char character : text) {
    if (state.textColumn > TEXT_COLUMNS) {
      state.textColumn = 1;
      state.textRow = std::min(state.textRow + 1, TEXT_ROWS);
    }
    drawCell(state.textRow, state.textColumn, static_cast<unsigned char>(character));
    ++state.textColumn;
  }
  state.textColumn = 1;
  state.textRow = std::min(state.textRow + 1, TEXT_ROWS);
}

void setWindow(double x1, double y1, double x2, double y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // A window without width or height (or not made of numbers) maps nothing: it is ignored.
  double width = x2 - x1, height = y2 - y1;
  if (!(std::isfinite(width) && width > 0 && std::isfinite(height) && height > 0)) return;
  // The last point stays where it is on the screen.
  int64_t lastX = 0, lastY = 0;
  bool keep = clampPixel(pixelX(state.last.x), lastX) && clampPixel(pixelY(state.last.y), lastY);
  state.windowSet = true;
  state.windowX1 = x1;
  state.windowY1 = y1;
  state.windowX2 = x2;
  state.windowY2 = y2;
  state.pixelsComeBack = pixelsComeBack();
  if (keep) state.last = userPointOf({lastX, lastY});
}

void setView(int x1, int y1, int x2, int y2, int border) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The view is kept on the screen; a view wholly off the screen is ignored.
  PixelRect view = {std::max(x1, WHOLE_SCREEN.x1), std::max(y1, WHOLE_SCREEN.y1),
                    std::min(x2, WHOLE_SCREEN.x2), std::min(y2, WHOLE_SCREEN.y2)};
  if (view.x1 > view.x2 || view.y1 > view.y2) return;
  outlineWithin(WHOLE_SCREEN, int64_t(view.x1) - 1, int64_t(view.y1) - 1, int64_t(view.x2) + 1,
                int64_t(view.y2) + 1, colourIndex(border));
  changeView(view, true);
}

void resetView() {
  changeView(WHOLE_SCREEN, false);
}

void clearView() {
  const PixelRect& v = state.view;
  if (state.viewSet) {
    for (int y = v.y1; y <= v.y2; ++y)
      std::memset(rowStart(y) + v.x1, 0, size_t(v.x2 - v.x1 + 1));
  } else {
    screenPixels.fill(0);
    state.textRow = 1;
    state.textColumn = 1;
  }
  changeView(state.view, state.viewSet);
}

void drawLine(const Point& p1, const Point& p2, int colour) {
  UserPoint first = firstPoint(p1);
  UserPoint second = secondPoint(p2, first);
  setLastPoint(second);
  paintLine(pixelX(first.x), pixelY(first.y), pixelX(second.x), pixelY(second.y),
            colourIndex(colour));
}

void drawBox(const Point& p1, const Point& p2, int colour) {
  int64_t x1, y1, x2, y2;
  bool inView;
  if (!boxCorners(p1, p2, x1, y1, x2, y2, inView)) return;
  if (inView) {
    outlineInView(x1, y1, x2, y2, colourIndex(colour));
  } else {
    outlineWithin(state.view, x1, y1, x2, y2, colourIndex(colour));
  }
}

void fillBox(const Point& p1, const Point& p2, int colour) {
  int64_t x1, y1, x2, y2;
  bool inView;
  if (!boxCorners(p1, p2, x1, y1, x2, y2, inView)) return;
  if (!inView) {
    // Clipped to the view once, then the same stretch on every row.
    const PixelRect& v = state.view;
    x1 = std::max<int64_t>(x1, v.x1);
    x2 = std::min<int64_t>(x2, v.x2);
    y1 = std::max<int64_t>(y1, v.y1);
    y2 = std::min<int64_t>(y2, v.y2);
    if (x1 > x2 || y1 > y2) return;
  }
  fillRows(rowStart(y1) + x1, y2 - y1 + 1, colourIndex(colour), size_t(x2 - x1 + 1));
}

void drawCircle(const Point& centre, double radius, int colour) {
  UserPoint c = firstPoint(centre);
  setLastPoint(c);
  const PixelRect& v = state.view;
  double pixels =
      state.windowSet
          ? roundHalfEven(radius * double(v.x2 - v.x1) / (state.windowX2 - state.windowX1))
          : roundHalfEven(radius);
  double cx = pixelX(c.x), cy = pixelY(c.y);
  const double limit = double(PIXEL_LIMIT);
  // A negative radius draws nothing; neither does a circle beyond half a billion pixels.
  if (!(pixels >= 0 && pixels <= limit && std::fabs(cx) <= limit && std::fabs(cy) <= limit)) return;
  paintCircle(int64_t(cx), int64_t(cy), int64_t(pixels), colourIndex(colour));
}

const Screen& displayScreen() {
  return screenPixels;
}

int pixelAt(int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return 0;
  return screenPixels[y * SCREEN_WIDTH + x];
}

uint64_t screenHash() {
  return fnv1a64(screenPixels.data(), screenPixels.size());
}

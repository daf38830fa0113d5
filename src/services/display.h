#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The game's screen: 640 x 480 pixels of colour indices 0..15, with an 80 x 30 grid of 8 x 16
// text cells. The display services own the screen; hosts only present it.

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
constexpr int TEXT_ROWS = 30;
constexpr int TEXT_COLUMNS = 80;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

// The 16 standard colours as 0xRRGGBB.
constexpr std::array<uint32_t, 16> STANDARD_PALETTE = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Row by row from the top left.
using Screen = std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT>;

// A point given to a drawing operation: absolute, or an offset. An offset second corner or end
// is taken from the first point of the same call; any other offset from the last point.
// Coordinates are world coordinates while a window is set, view pixels otherwise.
// The drawing calls take it by reference: copied by value it goes through the stack, and the
// copy of its last word stalls on the byte of isOffset just stored.
struct Point {
  double x;
  double y;
  bool isOffset;
};
constexpr Point at(double x, double y) {
  return {x, y, false};
}
constexpr Point offset(double dx, double dy) {
  return {dx, dy, true};
}

// Colour arguments outside 0..15 are taken by their low four bits. Coordinates of any size
// (even infinite or NaN) are safe: drawing is clipped to the view, and a point that is not a
// number draws nothing.

// Clears the screen to colour 0 and resets view, window, last point, text cursor, text colour
// (15) and turtle.
void setGraphicsMode();

void setTextColour(int colour);
// Text cursor to row 1..30, column 1..80 (positions outside are brought to the nearest one).
void locateText(int row, int column);
// Whole cells at the cursor: glyph in the text colour, the rest of the cell 0; then the cursor
// goes to column 1 of the next row. Text is not clipped by the view. A text longer than the row
// goes on at column 1 of the next row; there is no scrolling: past row 30 the cursor stays on
// row 30. Characters outside 32..126 show as blank cells.
void printText(std::string_view text);

// World rectangle mapped onto the current view (y downward); the corners may come in any order.
// A window without width or height maps nothing and is ignored.
void setWindow(double x1, double y1, double x2, double y2);

// Pixel rectangle (inclusive) that clips all drawing but text; outlined in `border` one pixel
// outside. The inside is left untouched. The rectangle is cut to the screen; one wholly off the
// screen is ignored.
void setView(int x1, int y1, int x2, int y2, int border);
// The whole screen is the view again.
void resetView();
// With a view set by setView: fills it with 0. Otherwise clears the screen and the text, and
// puts the text cursor at (1, 1).
void clearView();

void drawLine(const Point& p1, const Point& p2, int colour);
void drawBox(const Point& p1, const Point& p2, int colour);
void fillBox(const Point& p1, const Point& p2, int colour);
// Outline of a round circle; the radius is in world units along x, turned into pixels. Radius 0
// is one pixel; a negative radius draws nothing.
void drawCircle(const Point& centre, double radius, int colour);
// Paints the region around `start` bounded by `border` pixels and the view edge.
void floodFill(const Point& start, int paint, int border);
// Runs a string of turtle commands (a, b, m, c, s, u), upper or lower case, blanks skipped.
void drawTurtle(std::string_view commands);

// The screen as it stands, for hosts, traces and tests.
const Screen& displayScreen();
// Colour index at screen pixel (x, y); 0 outside the screen.
int pixelAt(int x, int y);
// FNV-1a 64 of the 307,200 colour indices.
uint64_t screenHash();

#pragma once

// Switches between the full-screen and the framed view; entering the framed view draws the
// band with its texts and gauges.
void toggleView();
// The framed rectangle with its border, from viewMode.
void setFramedView();

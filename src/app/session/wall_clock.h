#pragma once

// Seconds since local midnight, to 1/100 s: the clock reading a live game seeds its random
// numbers with (in the window and in the page alike).
double secondsSinceMidnight();

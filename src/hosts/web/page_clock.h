#pragma once

// Seconds since local midnight, to 1/100 s: the clock reading a live game starts from.
double secondsSinceMidnight();

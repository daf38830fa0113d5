#pragma once

#include <cstddef>
#include <cstdint>

// The entry functions of the fuzz targets. The libFuzzer programs call them with generated
// inputs; the ordinary test suite calls them with every file of fuzz/corpus/<target>/, so that
// the corpus and every crash once found stay regression tests.
//
// Each returns nullptr when the input was handled soundly, or a short description of the rule
// it broke. Crashes, hangs and sanitizer reports are found by the tools around them.

// The input-script reader: the check of the whole script, then the lazy pass of the headless
// host over the same bytes.
const char* fuzzScriptReader(const uint8_t* data, size_t size);

// The turtle interpreter: the first bytes choose a window and a view, the rest is the command
// string.
const char* fuzzTurtle(const uint8_t* data, size_t size);

// A sequence of display operations with arbitrary arguments: huge, negative, fractional and
// NaN coordinates, any colour numbers, fills anywhere.
const char* fuzzDisplayOperations(const uint8_t* data, size_t size);

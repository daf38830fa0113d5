# The 8 x 16 text font, turned into a C++ table at build time (filled in with the display services).
set(VORTANIX_FONT_SOURCE "")

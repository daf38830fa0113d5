#pragma once

// Reads the command line, plays the game headless or in a window (each a play session,
// app/session/play_session.h) and maps its end to an exit code.
int runVortanix(int argc, char** argv);

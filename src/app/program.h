#pragma once

// Reads the command line, picks a host, runs the game and maps its end to an exit code.
int runVortanix(int argc, char** argv);

/*
 * Passes the command line to runVortanix and returns its exit code.
 */
#include "app/session/program.h"

int main(int argc, char** argv) {
  return runVortanix(argc, argv);
}

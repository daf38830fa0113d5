/*
 * Passes the message as an argument, not as the format, so percent signs in it print unchanged.
 */
#include "app/command_line/complaint.h"

#include <cstdio>

void complain(const std::string& message) {
  std::fprintf(stderr, "vortanix: %s\n", message.c_str());
}

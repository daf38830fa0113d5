#pragma once

#include <string>

// One line on standard error, "vortanix: message".
void complain(const std::string& message);

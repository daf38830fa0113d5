#pragma once

#include <string>

// What this build is, as a recording's `made-by` line names it: "vortanix VERSION", and the
// commit it was built from when the build knew it ("vortanix 0.1.0 (git 1a2b3c4d)").
std::string madeByText();

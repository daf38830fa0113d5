/*
 * Joins the version and, when the build defines one that is not empty, the commit.
 */
#include "app/runs/build_identity.h"

#if __has_include("vortanix_build_id.h")
#include "vortanix_build_id.h"
#endif

std::string madeByText() {
  std::string text = "vortanix " VORTANIX_VERSION;
#ifdef VORTANIX_COMMIT
  if (*VORTANIX_COMMIT) text += " (git " VORTANIX_COMMIT ")";
#endif
  return text;
}

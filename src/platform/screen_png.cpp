/*
 * Fails on every call with a fixed message, touching no file.
 */
#include "platform/screen_png.h"

bool writeScreenPng(const Screen&, const std::string&, std::string& error) {
  error = "not built yet";
  return false;
}

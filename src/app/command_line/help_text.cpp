#include "app/command_line/help_text.h"

#include <filesystem>
#include <system_error>

#include "hosts/controls.h"

namespace {

// The name of the page in the build folder, beside the program (cmake/metadata.cmake).
constexpr const char* BUILT_PAGE = "doc/vortanix.6";
// Columns of the controls: the way of playing, then the input and what it does.
constexpr size_t WAY_COLUMN = 2;
constexpr size_t INPUT_COLUMN = 4;

std::string controlsText(const Bindings& bindings) {
  BindingWords bound(bindings);
  std::string text = "Controls in the window:\n";
  size_t actionColumn = INPUT_COLUMN + size_t(bound.widestInput(IN_WINDOW)) + 2;
  const Control* previous = nullptr;
  for (const Control& control : controls()) {
    if ((control.places & IN_WINDOW) == 0) continue;
    if (!previous || previous->way != control.way) {
      text += std::string(WAY_COLUMN, ' ') + wayName(control.way) + ":\n";
    }
    previous = &control;
    std::string line = std::string(INPUT_COLUMN, ' ') + bound.input(control);
    line.resize(actionColumn, ' ');
    text += line + control.action + "\n";
  }
  return text;
}

}  // namespace

std::string builtManualPage() {
  namespace fs = std::filesystem;
  std::error_code fault;
  fs::path program = fs::read_symlink("/proc/self/exe", fault);
  if (fault) return "";
  fs::path page = program.parent_path() / BUILT_PAGE;
  if (!fs::is_regular_file(page, fault)) return "";
  fs::path here = fs::current_path(fault);
  fs::path relative = fault ? fs::path() : page.lexically_relative(here);
  if (relative.empty() || *relative.begin() == "..") return page.string();
  return relative.string();
}

namespace {

// Where to read more: the manual page, or on Windows (which has none) the README in the zip.
std::string moreHelp() {
#ifdef _WIN32
  return "More in README.html, beside vortanix.exe";
#else
  std::string page = builtManualPage();
  return "More in the manual page: " +
         (page.empty() ? "man 6 vortanix" : "man -l " + page + " (once installed: man 6 vortanix)");
#endif
}

}  // namespace

std::string helpFooter(const Bindings& bindings) {
  return controlsText(bindings) +
         "(fire, view and end are the settings file's to change: see the manual page.)\n" +
         "\nExit codes: 0 ended normally, 1 could not run, 2 a bad command line or script, 3 a\n"
         "replay that does not match its checks.\n" +
         moreHelp();
}

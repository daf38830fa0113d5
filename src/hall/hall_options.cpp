/*
 * Turns the command line and the environment into the hall's options and settings, refusing bad
 * values before the server starts anything. When parseHallOptions gives false, main returns
 * exitCode at once, which is the normal code after --help or --version. readHallSettings starts
 * from defaults and lets environment variables replace them.
 */
#include "hall/hall_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <thread>

#include "services/program_end.h"

namespace {

constexpr int RUNS_PER_MINUTE = 30;
// Queued runs per verifier.
constexpr int QUEUE_PER_VERIFIER = 8;

// The database when none is named: the hall's file in the user's data folder.
std::string defaultDatabase() {
  // Only an absolute XDG_DATA_HOME counts. A relative or empty one falls back to HOME, and without
  // HOME to the current folder, giving ./.local/share.
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string folder;
  if (data && *data == '/') {
    folder = data;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return "sqlite:" + folder + "/vortanix/hall.sqlite";
}

bool splitListen(const std::string& text, HallOptions& options) {
  // The last colon separates the port, so [::1]:8080 gives host ::1 and port 8080. An empty host,
  // as in :8080, is refused, and `options` changes only when both parts are good.
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  std::string port = text.substr(colon + 1);
  unsigned value = 0;
  auto [end, fault] = std::from_chars(port.data(), port.data() + port.size(), value);
  // from_chars stops at the first character that is no digit, so 80x is caught by the test on
  // `end`. The upper bound keeps the cast below from wrapping: 65536 would become port 0.
  if (fault != std::errc() || end != port.data() + port.size() || value > 65535) return false;
  options.host = host;
  options.port = static_cast<unsigned short>(value);
  return true;
}

bool readSetting(const char* name, int low, int high, int& value, std::string& error) {
  const char* text = std::getenv(name);
  // Unset and empty both leave `value` as the caller set it, which is how the defaults survive.
  if (!text || !*text) return true;
  std::string_view given(text);
  int read = 0;
  auto [end, fault] = std::from_chars(given.data(), given.data() + given.size(), read);
  if (fault != std::errc() || end != given.data() + given.size() || read < low || read > high) {
    error = std::string(name) + " is a whole number from " + std::to_string(low) + " to " +
            std::to_string(high);
    return false;
  }
  value = read;
  return true;
}

}  // namespace

bool parseHallOptions(int argc, char** argv, HallOptions& options, int& exitCode) {
  CLI::App app("vortanix-hall: the hall of fame server of Vortanix", "vortanix-hall");
  std::string listen;
  app.add_option("--listen", listen, "HOST:PORT to listen on (default 127.0.0.1:8080)");
  app.add_option(
      "--database", options.database,
      "sqlite:PATH or postgresql://... (default sqlite:$XDG_DATA_HOME/vortanix/hall.sqlite)");
  app.add_option("--site", options.site, "the page's folder, served at /");
  app.set_version_flag("--version", std::string("vortanix-hall ") + VORTANIX_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& fault) {
    // CLI11 throws for --help and --version too; app.exit prints the text or the error and returns
    // 0 only for such requests.
    exitCode = app.exit(fault) == 0 ? EXIT_NORMAL : EXIT_BAD_INPUT;
    return false;
  }
  if (!listen.empty() && !splitListen(listen, options)) {
    std::fprintf(stderr, "vortanix-hall: --listen takes HOST:PORT, not %s\n", listen.c_str());
    exitCode = EXIT_BAD_INPUT;
    return false;
  }
  // Filled in after parsing, so an empty --database argument gets the default as well.
  if (options.database.empty()) options.database = defaultDatabase();
  // The prefix is 7 characters long: a bare "sqlite:" without a path is refused.
  bool sqlite = options.database.starts_with("sqlite:") && options.database.size() > 7;
  bool postgresql =
      options.database.starts_with("postgresql://") || options.database.starts_with("postgres://");
  if (!sqlite && !postgresql) {
    std::fprintf(stderr, "vortanix-hall: --database takes sqlite:PATH or postgresql://...\n");
    exitCode = EXIT_BAD_INPUT;
    return false;
  }
  return true;
}

bool readHallSettings(HallSettings& settings, std::string& error) {
  // hardware_concurrency gives 0 when the number is unknown; there must be at least one verifier.
  settings.verifiers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (!readSetting("VORTANIX_HALL_VERIFIERS", 1, 1024, settings.verifiers, error)) return false;
  // Worked out after the verifiers' variable is read, so the default queue follows it: 4 verifiers
  // give 32 places. VORTANIX_HALL_QUEUE then replaces the product, and may be 0.
  settings.queue = settings.verifiers * QUEUE_PER_VERIFIER;
  settings.runsPerMinute = RUNS_PER_MINUTE;
  return readSetting("VORTANIX_HALL_QUEUE", 0, 1 << 20, settings.queue, error) &&
         readSetting("VORTANIX_HALL_RUNS_PER_MINUTE", 0, 1 << 20, settings.runsPerMinute, error);
}

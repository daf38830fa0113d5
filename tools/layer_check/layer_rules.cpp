#include "layer_rules.h"

namespace {

// The C++ standard library's headers, and the C headers the code uses.
const HeaderGroup STANDARD = {
    "the standard library",
    "algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv "
    "chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable "
    "coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar "
    "cwctype deque exception execution filesystem format forward_list fstream functional future "
    "initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map "
    "memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio "
    "regex scoped_allocator semaphore set shared_mutex source_location span sstream stack "
    "stdexcept stop_token streambuf string string_view syncstream system_error thread tuple "
    "type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector "
    "version "
    "stdio.h"};
// The compiler's vector instructions (SSE2, AVX2, AVX-512, NEON, WebAssembly's SIMD128).
const HeaderGroup VECTOR = {"vector instructions",
                            "arm_neon.h emmintrin.h immintrin.h wasm_simd128.h"};
// POSIX, and Linux's sys/prctl.h.
const HeaderGroup POSIX = {"POSIX",
                           "dlfcn.h fcntl.h unistd.h sys/file.h sys/prctl.h sys/resource.h "
                           "sys/socket.h sys/stat.h sys/types.h sys/wait.h"};
const HeaderGroup WINDOWS = {"Windows", "fcntl.h io.h windows.h"};
// The C library's own, for the functions that the builds for old systems define in its place.
const HeaderGroup C_LIBRARY = {"the C library's own", "link.h sys/random.h"};
const HeaderGroup SDL = {"SDL", "SDL.h SDL_* SDL2/"};
const HeaderGroup EMSCRIPTEN = {"emscripten", "emscripten.h emscripten/"};
const HeaderGroup LIBPNG = {"libpng", "png.h"};
const HeaderGroup ZLIB = {"zlib", "zlib.h"};
const HeaderGroup CLI11 = {"CLI11", "CLI/"};
const HeaderGroup BOOST = {"Boost", "boost/"};
const HeaderGroup SQLITE = {"SQLite", "sqlite3.h"};
const HeaderGroup LIBPQXX = {"libpqxx", "pqxx/"};
const HeaderGroup LIBSODIUM = {"libsodium", "sodium.h sodium/"};
const HeaderGroup LIBUNISTRING = {"libunistring", "unicase.h unictype.h uninorm.h unistr.h"};
// Made by the build: the window's icon drawn by the game's own drawing code, and the commit
// the build is made from.
const HeaderGroup ICON_PIXELS = {"the window's icon, drawn by the build", "icon_pixels.h"};
const HeaderGroup BUILD_ID = {"the build's identity, made by the build", "vortanix_build_id.h"};

const std::vector<const HeaderGroup*> HEADER_GROUPS = {
    &STANDARD,  &VECTOR,       &POSIX,       &WINDOWS,  &SDL,      &EMSCRIPTEN,
    &LIBPNG,    &ZLIB,         &CLI11,       &BOOST,    &SQLITE,   &LIBPQXX,
    &LIBSODIUM, &LIBUNISTRING, &ICON_PIXELS, &BUILD_ID, &C_LIBRARY};

// The first rule that names a folder is the rule of its files.
const std::vector<LayerRule> LAYER_RULES = {
    {"services services/internal", "services services/internal", {&STANDARD, &VECTOR}},
    {"game screen input", "services game screen input", {&STANDARD}},
    {"hosts", "services hosts", {&STANDARD}},
    {"hosts/script", "services hosts hosts/script", {&STANDARD}},
    {"hosts/sdl", "services hosts hosts/sdl", {&STANDARD, &VECTOR, &SDL, &POSIX, &ICON_PIXELS}},
    {"hosts/web", "services hosts hosts/web", {&STANDARD, &EMSCRIPTEN}},
    {"files", "services files", {&STANDARD, &LIBPNG, &ZLIB, &POSIX, &WINDOWS}},
    // The programs' entries put the layers together, the page's with its host.
    {"app/entries",
     "app/* services hosts hosts/script hosts/sdl hosts/web files game",
     {&STANDARD}},
    {"app/*",
     "app/* services hosts hosts/script hosts/sdl files game",
     {&STANDARD, &CLI11, &POSIX, &BUILD_ID}},
    // The hall of fame server: a program of its own over the game and the play session, which
    // nothing else sees.
    {"hall/**",
     "hall/** app/* services hosts hosts/script files game",
     {&STANDARD, &POSIX, &CLI11, &BOOST, &SQLITE, &LIBPQXX, &LIBSODIUM, &LIBUNISTRING}},
    // What newer C libraries have and old ones lack, for the builds for old systems: below
    // every layer, seeing none.
    {"old_system", "", {&STANDARD, &POSIX, &C_LIBRARY}},
};

const std::vector<CallRule> CALL_RULES = {
    {"JavaScript in C++",
     "EM_JS EM_ASYNC_JS EM_ASM* MAIN_THREAD_EM_ASM* MAIN_THREAD_ASYNC_EM_ASM* "
     "emscripten_run_script*",
     "", "hosts/web"},
    // Only the file writer opens files (the window host sends stderr to /dev/null while SDL
    // looks for devices, the old systems' stand-in for getrandom reads /dev/urandom), and the
    // hall, which keeps its own store and serves its own page.
    {"file opening",
     "fopen freopen tmpfile _wfopen _wfreopen _fsopen _wfsopen ofstream ifstream fstream "
     "basic_ofstream basic_ifstream basic_fstream filebuf basic_filebuf openat creat _open _wopen "
     "_sopen _wsopen mkstemp mkostemp CreateFile*",
     "open", "files hosts/sdl/quiet_stderr.h old_system/old_c_library.cpp hall/**"},
    // The devices' clocks, the wall clock a live game is seeded with, the date of a best win,
    // and the hall's.
    {"clock reading",
     "SDL_GetTicks* SDL_GetPerformanceCounter clock_gettime gettimeofday timespec_get "
     "steady_clock system_clock high_resolution_clock utc_clock tai_clock gps_clock file_clock "
     "emscripten_get_now emscripten_date_now emscripten_performance_now QueryPerformanceCounter "
     "GetTickCount* GetSystemTime* GetLocalTime timeGetTime",
     "time clock", "hosts/sdl hosts/web app/session app/best_wins hall/**"},
};

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::vector<std::string_view> words(std::string_view list) {
  std::vector<std::string_view> found;
  size_t at = 0;
  while ((at = list.find_first_not_of(' ', at)) != std::string_view::npos) {
    size_t end = list.find(' ', at);
    if (end == std::string_view::npos) end = list.size();
    found.push_back(list.substr(at, end - at));
    at = end;
  }
  return found;
}

const HeaderGroup& windowsHeaders() {
  return WINDOWS;
}

const std::vector<const HeaderGroup*>& headerGroups() {
  return HEADER_GROUPS;
}

const std::vector<LayerRule>& layerRules() {
  return LAYER_RULES;
}

const std::vector<CallRule>& callRules() {
  return CALL_RULES;
}

bool folderMatches(std::string_view pattern, std::string_view folder) {
  if (endsWith(pattern, "/**")) {
    std::string_view base = pattern.substr(0, pattern.size() - 3);
    return folder == base || (startsWith(folder, base) && folder.substr(base.size(), 1) == "/");
  }
  if (endsWith(pattern, "/*")) {
    std::string_view base = pattern.substr(0, pattern.size() - 1);
    return startsWith(folder, base) && folder.size() > base.size() &&
           folder.find('/', base.size()) == std::string_view::npos;
  }
  return folder == pattern;
}

bool groupHolds(const HeaderGroup& group, std::string_view header) {
  for (std::string_view entry : words(group.headers)) {
    if (endsWith(entry, "/") ? startsWith(header, entry) : nameMatches(entry, header)) return true;
  }
  return false;
}

bool nameMatches(std::string_view pattern, std::string_view name) {
  if (endsWith(pattern, "*")) return startsWith(name, pattern.substr(0, pattern.size() - 1));
  return name == pattern;
}

const LayerRule* ruleOf(std::string_view folder) {
  for (const LayerRule& rule : LAYER_RULES) {
    for (std::string_view pattern : words(rule.folders)) {
      if (folderMatches(pattern, folder)) return &rule;
    }
  }
  return nullptr;
}

bool placeMatches(std::string_view places, std::string_view folder, std::string_view file) {
  for (std::string_view place : words(places)) {
    if (place == file || folderMatches(place, folder)) return true;
  }
  return false;
}

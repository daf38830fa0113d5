#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/command_line/options.h"
#include "app/settings/settings_file.h"
#include "app_temp_files.h"
#include "folder_lock_waiters.h"
#include "plain_user.h"

namespace {

Options parsed(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "vortanix");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  Options options;
  EXPECT_TRUE(parseOptions(static_cast<int>(argv.size()), argv.data(), options).run);
  return options;
}

// Only what the file sets, and only where the command line is silent.
TEST(SettingsFile, TheCommandLineWinsOverTheFile) {
  TempFolder folder;
  std::string path = folder.write("settings.ini",
                                  "# my settings\n"
                                  "fps = 35\n"
                                  "scale=3\n"
                                  "fullscreen = yes   ; trailing comment\n"
                                  "mute = true\n"
                                  "\n"
                                  "auto-pause = off\n"
                                  "volume = 50\n"
                                  "start-card = false\n"
                                  "attract = off\n"
                                  "scaling = \"integer\"\r\n");
  Settings settings;
  std::string error;
  ASSERT_EQ(readSettings(path, settings, error), SettingsRead::READ) << error;

  struct Case {
    std::vector<std::string> arguments;
    int fps, scale;
    bool fullscreen, mute, autoPause;
    PictureScaling scaling;
    int volume = 50;
  };
  const Case cases[] = {
      {{}, 35, 3, true, true, false, PictureScaling::INTEGER},
      {{"--fps", "70", "--scale", "1"}, 70, 1, true, true, false, PictureScaling::INTEGER},
      {{"--scaling", "nearest", "--no-auto-pause"},
       35,
       3,
       true,
       true,
       false,
       PictureScaling::NEAREST},
      {{"--volume", "100"}, 35, 3, true, true, false, PictureScaling::INTEGER, 100},
  };
  for (const Case& c : cases) {
    Options options = parsed(c.arguments);
    applySettings(settings, options);
    EXPECT_EQ(options.fps, c.fps);
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.mute, c.mute);
    EXPECT_EQ(options.autoPause, c.autoPause);
    EXPECT_EQ(options.scaling, c.scaling);
    EXPECT_EQ(options.volume, c.volume);
    EXPECT_FALSE(options.startCard);
    EXPECT_FALSE(options.attract);
  }

  // A file that sets less leaves the rest at the defaults; --mute and --fullscreen win over
  // a file that turns them off.
  path = folder.write("few.ini", "fullscreen = false\nmute = 0\n");
  ASSERT_EQ(readSettings(path, settings, error), SettingsRead::READ) << error;
  Options options = parsed({"--mute", "--fullscreen"});
  applySettings(settings, options);
  EXPECT_TRUE(options.mute);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.fps, DEFAULT_FPS);
  EXPECT_EQ(options.scaling, PictureScaling::SHARP);
  EXPECT_TRUE(options.autoPause);
  EXPECT_EQ(options.volume, 100);
  EXPECT_TRUE(options.startCard);
  EXPECT_TRUE(options.attract);
}

// One line naming the file and the line; nothing of the file is taken.
TEST(SettingsFile, ABrokenFileSaysWhereAndSetsNothing) {
  TempFolder folder;
  struct Case {
    std::string text;
    std::string message;  // after "FILE:"
  };
  const Case cases[] = {
      {"fps = 35\nscale = 17\n", "2: scale: expected a whole number from 1 to 16, not '17'"},
      {"fps = fast\n", "1: fps: expected a whole number from 0 to 1000, not 'fast'"},
      {"fps = 010x\n", "1: fps: expected a whole number from 0 to 1000, not '010x'"},
      {"fps =\n", "1: fps: expected a whole number from 0 to 1000, not ''"},
      {"fullscreen = maybe\n", "1: fullscreen: expected true or false, not 'maybe'"},
      {"mute = 2\n", "1: mute: expected true or false, not '2'"},
      {"scaling = blurry\n", "1: scaling: expected sharp, integer or nearest, not 'blurry'"},
      {"# ok\nscal = 2\n",
       "2: unknown setting 'scal' (the settings are fps, scale, fullscreen, mute, volume, "
       "start-card, auto-pause, scaling, pad-deadzone, pad-curve, pad-speed, "
       "reduce-flashes, view-press, sound-cues, attract, fire, view, end and mouse-buttons)"},
      {"scael = 2\n", "1: unknown setting 'scael' (did you mean scale?)"},
      {"Fullscreen = yes\n", "1: unknown setting 'Fullscreen' (did you mean fullscreen?)"},
      {"volme = 50\n", "1: unknown setting 'volme' (did you mean volume?)"},
      {"\xff\xc2\x9b = 1\n",
       "1: unknown setting '\\xff\\xc2\\x9b' (the settings are fps, scale, fullscreen, mute, "
       "volume, start-card, auto-pause, scaling, pad-deadzone, pad-curve, pad-speed, "
       "reduce-flashes, view-press, sound-cues, attract, fire, view, end and mouse-buttons)"},
      {"mute = \xc2\x9b\n", "1: mute: expected true or false, not '\\xc2\\x9b'"},
      // A byte-order mark is skipped at the start of the file only.
      {"fps = 35\n\xef\xbb\xbfscale = 2\n",
       "2: unknown setting '\\xef\\xbb\\xbfscale' (the settings are fps, scale, fullscreen, "
       "mute, volume, start-card, auto-pause, scaling, pad-deadzone, pad-curve, pad-speed, "
       "reduce-flashes, view-press, sound-cues, attract, fire, view, end and mouse-buttons)"},
      {"window.scale = 2\n",
       "1: unknown setting 'window.scale' (the settings are fps, scale, fullscreen, mute, "
       "volume, start-card, auto-pause, scaling, pad-deadzone, pad-curve, pad-speed, "
       "reduce-flashes, view-press, sound-cues, attract, fire, view, end and mouse-buttons)"},
      {"volume = 101\n", "1: volume: expected a whole number from 0 to 100, not '101'"},
      {"volume = -1\n", "1: volume: expected a whole number from 0 to 100, not '-1'"},
      {"start-card = later\n", "1: start-card: expected true or false, not 'later'"},
      {"view-press = twice\n", "1: view-press: expected once or held, not 'twice'"},
      {"pad-deadzone = 95\n", "1: pad-deadzone: expected a whole number from 0 to 90, not '95'"},
      {"pad-deadzone = 12.5\n",
       "1: pad-deadzone: expected a whole number from 0 to 90, not '12.5'"},
      {"pad-curve = 0.5\n", "1: pad-curve: expected a number from 1 to 3, not '0.5'"},
      {"pad-curve = 3.01\n", "1: pad-curve: expected a number from 1 to 3, not '3.01'"},
      {"pad-curve = 1e0\n", "1: pad-curve: expected a number from 1 to 3, not '1e0'"},
      {"pad-speed = 0.2\n", "1: pad-speed: expected a number from 0.25 to 4, not '0.2'"},
      {"pad-speed = fast\n", "1: pad-speed: expected a number from 0.25 to 4, not 'fast'"},
      {"pad-speed = nan\n", "1: pad-speed: expected a number from 0.25 to 4, not 'nan'"},
      {"[window]\nscale = 2\n", "1: the settings have no sections: one 'name = value' a line"},
      {"fps = 30 40\n", "1: fps takes one value"},
      {"fullscreen\n", "1: expected 'name = value'"},
      {"= 35\n", "1: expected 'name = value'"},
      {"fps = 35 = 36\n", "1: expected 'name = value'"},
      {"mute = true\nfps = 1\nmute = false\n", "3: mute is set twice (first on line 1)"},
      {std::string("fps = 3\0"
                   "0\n",
                   10),
       "1: not text"},
  };
  for (const Case& c : cases) {
    std::string path = folder.write("broken.ini", c.text);
    Settings settings;
    std::string error;
    EXPECT_EQ(readSettings(path, settings, error), SettingsRead::BROKEN) << c.text;
    EXPECT_EQ(error, path + ":" + c.message);
    EXPECT_FALSE(settings.fps || settings.scale || settings.mute) << c.text;
  }
}

// A file that an editor started with a byte-order mark reads, and keeps its mark when a setting
// is written back; a file's name is shown safely in its messages.
TEST(SettingsFile, AByteOrderMarkAndOddNames) {
  const std::string MARK = "\xef\xbb\xbf";
  TempFolder folder;
  std::string path = folder.write("settings.ini", MARK + "fps = 35\nfullscreen = false\n");
  Settings settings;
  std::string error;
  ASSERT_EQ(readSettings(path, settings, error), SettingsRead::READ) << error;
  EXPECT_EQ(settings.fps, 35);
  ASSERT_TRUE(writeSetting(path, "fps", "40", error)) << error;
  EXPECT_EQ(readFile(path), MARK + "fps = 40\nfullscreen = false\n");

  std::string odd = folder.write("\x1b[31m.ini", "fps = fast\n");
  EXPECT_EQ(readSettings(odd, settings, error), SettingsRead::BROKEN);
  EXPECT_EQ(error, folder.path().string() +
                       "/\\x1b[31m.ini:1: fps: expected a whole number from 0 to 1000, not 'fast'");
}

// reduce-flashes and sound-cues are off unless the file turns them on, in any of the words of
// a flag, each on its own.
TEST(SettingsFile, PresentationFlags) {
  TempFolder folder;
  struct Case {
    const char* text;
    bool reduceFlashes;
    bool soundCues;
  };
  const Case cases[] = {{"", false, false},
                        {"reduce-flashes = on\n", true, false},
                        {"reduce-flashes = false\n", false, false},
                        {"sound-cues = yes\n", false, true},
                        {"sound-cues = 0\n", false, false},
                        {"sound-cues = true\nreduce-flashes = true\n", true, true}};
  for (const Case& c : cases) {
    std::string path = folder.write("settings.ini", c.text);
    Settings settings;
    std::string error;
    ASSERT_EQ(readSettings(path, settings, error), SettingsRead::READ) << error;
    Options options = parsed({});
    applySettings(settings, options);
    EXPECT_EQ(options.reduceFlashes, c.reduceFlashes) << c.text;
    EXPECT_EQ(options.soundCues, c.soundCues) << c.text;
  }
}

// The pad's settings, at their ends and between; what the file leaves out stays at the defaults.
TEST(SettingsFile, ThePadSettings) {
  TempFolder folder;
  struct Case {
    std::string text;
    int deadZone;
    float curve, speed;
  };
  const Case cases[] = {
      {"", 20, 2.0f, 1.0f},
      {"pad-deadzone = 0\npad-curve = 1\npad-speed = 0.25\n", 0, 1.0f, 0.25f},
      {"pad-deadzone = 90\npad-curve = 3.0\npad-speed = 4\n", 90, 3.0f, 4.0f},
      {"pad-curve = 1.5\n", 20, 1.5f, 1.0f},
  };
  for (const Case& c : cases) {
    std::string path = folder.write("settings.ini", c.text);
    Settings settings;
    std::string error;
    ASSERT_EQ(readSettings(path, settings, error), SettingsRead::READ) << error;
    Options options = parsed({});
    applySettings(settings, options);
    EXPECT_EQ(options.padDeadZone, c.deadZone) << c.text;
    EXPECT_EQ(options.padCurve, c.curve) << c.text;
    EXPECT_EQ(options.padSpeed, c.speed) << c.text;
  }
}

// How a press of the right button reaches the game: once unless the file says held.
TEST(SettingsFile, TheViewPress) {
  TempFolder folder;
  struct Case {
    std::string text;
    ViewPress press;
  };
  const Case cases[] = {{"", ViewPress::ONCE},
                        {"view-press = held\n", ViewPress::HELD},
                        {"view-press = once\n", ViewPress::ONCE}};
  for (const Case& c : cases) {
    std::string path = folder.write("settings.ini", c.text);
    Settings settings;
    std::string error;
    ASSERT_EQ(readSettings(path, settings, error), SettingsRead::READ) << error;
    Options options = parsed({});
    applySettings(settings, options);
    EXPECT_EQ(options.viewPress, c.press) << c.text;
  }
}

// A flag reads as the usual words for yes and no, in any case.
TEST(SettingsFile, FlagWords) {
  TempFolder folder;
  struct Case {
    const char* word;
    bool mute;
  };
  const Case cases[] = {{"true", true},   {"Yes", true}, {"ON", true},       {"1", true},
                        {"enable", true}, {"y", true},   {"false", false},   {"No", false},
                        {"off", false},   {"0", false},  {"Disable", false}, {"f", false}};
  for (const Case& c : cases) {
    std::string path = folder.write("flag.ini", std::string("mute = ") + c.word + "\n");
    Settings settings;
    std::string error;
    ASSERT_EQ(readSettings(path, settings, error), SettingsRead::READ) << c.word << ": " << error;
    EXPECT_EQ(settings.mute, c.mute) << c.word;
  }
  for (const char* word : {"-1", "+", "01", "truee", "yess"}) {
    std::string path = folder.write("flag.ini", std::string("mute = ") + word + "\n");
    Settings settings;
    std::string error;
    EXPECT_EQ(readSettings(path, settings, error), SettingsRead::BROKEN) << word;
    EXPECT_EQ(error, path + ":1: mute: expected true or false, not '" + word + "'");
  }
}

// The example of the README reads as it says, comments after the values included.
TEST(SettingsFile, TheExampleFileReads) {
  TempFolder folder;
  std::string path = folder.write("settings.ini",
                                  "fps = 70              # 0 to 1000\n"
                                  "scale = 2             # 1 to 16\n"
                                  "fullscreen = false    # true or false (yes/no, on/off, 1/0)\n"
                                  "mute = false\n"
                                  "auto-pause = true\n"
                                  "scaling = nearest     ; sharp, integer or nearest\n");
  Settings settings;
  std::string error;
  ASSERT_EQ(readSettings(path, settings, error), SettingsRead::READ) << error;
  EXPECT_EQ(settings.fps, 70);
  EXPECT_EQ(settings.scale, 2);
  EXPECT_EQ(settings.fullscreen, false);
  EXPECT_EQ(settings.autoPause, true);
  EXPECT_EQ(settings.scaling, PictureScaling::NEAREST);
}

// A missing file is no fault; one that cannot be read is, in one line.
TEST(SettingsFile, MissingAndUnreadableFiles) {
  TempFolder folder;
  Settings settings;
  std::string error;
  EXPECT_EQ(readSettings(folder.file("none.ini"), settings, error), SettingsRead::MISSING);
  EXPECT_EQ(readSettings(folder.path().string(), settings, error), SettingsRead::BROKEN);
  EXPECT_EQ(error, folder.path().string() + ": cannot read it: Is a directory");
  EXPECT_EQ(readSettings("/dev/null", settings, error), SettingsRead::BROKEN);
  EXPECT_EQ(error, "/dev/null: cannot read it: not a plain file");
  std::string locked = folder.write("locked.ini", "fps = 3\n");
  ::chmod(locked.c_str(), 0);
  std::string outcome = asPlainUser(folder.path(), [&locked] {
    Settings read;
    std::string why;
    return (readSettings(locked, read, why) == SettingsRead::BROKEN ? "broken: " : "read: ") + why;
  });
  EXPECT_EQ(outcome, "broken: " + locked + ": cannot read it: Permission denied");
}

TEST(SettingsFile, TheUsualPlace) {
  EXPECT_EQ(usualSettingsPath("/x/conf", "/home/a"), "/x/conf/vortanix/settings.ini");
  EXPECT_EQ(usualSettingsPath("", "/home/a"), "/home/a/.config/vortanix/settings.ini");
  EXPECT_EQ(usualSettingsPath("relative", "/home/a"), "/home/a/.config/vortanix/settings.ini");
  EXPECT_EQ(usualSettingsPath(nullptr, "/home/a"), "/home/a/.config/vortanix/settings.ini");
  EXPECT_EQ(usualSettingsPath(nullptr, nullptr), "");
}

// What a window run makes of each kind of file: what it prints, what it takes, whether
// Alt+Enter may write into it.
TEST(SettingsFile, LoadingForAWindowRun) {
  TempFolder folder;
  std::string good = folder.write("good.ini", "scale = 1\n");
  std::string broken = folder.write("broken.ini", "scale = 0\n");
  struct Case {
    std::string configPath;
    std::string printed;
    int scale;
    bool writable;
  };
  const Case cases[] = {
      {good, "", 1, true},
      {broken,
       broken + ":1: scale: expected a whole number from 1 to 16, not '0'; playing without the "
                "settings file\n",
       0, false},
      {folder.file("gone.ini"),
       folder.file("gone.ini") + ": no such settings file; playing "
                                 "without it\n",
       0, false},
  };
  for (const Case& c : cases) {
    Options options = parsed({"--config", c.configPath});
    testing::internal::CaptureStderr();
    SettingsFile file = loadSettingsFile(options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
    EXPECT_EQ(file.path, c.configPath);
    EXPECT_EQ(options.scale, c.scale) << c.configPath;
    EXPECT_EQ(file.writable, c.writable) << c.configPath;
  }

  // The usual file may be missing: it is made when a setting is first saved.
  std::string home = folder.file("config");
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  Options options = parsed({});
  testing::internal::CaptureStderr();
  SettingsFile file = loadSettingsFile(options);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(file.path, home + "/vortanix/settings.ini");
  EXPECT_TRUE(file.writable);
  std::string error;
  ASSERT_TRUE(saveFullscreen(file, true, error)) << error;
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(readFile(file.path), "fullscreen = true\n");
  struct stat status {};
  ASSERT_EQ(::stat((home + "/vortanix").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// Writing one setting keeps the rest of the file as it was, and replaces the file whole.
TEST(SettingsFile, WritingBackKeepsTheFileWhole) {
  TempFolder folder;
  struct Case {
    std::string before;
    bool fullscreen;
    std::string after;
  };
  const Case cases[] = {
      {"# mine\nfps = 35\n\nfullscreen = false ; set by hand\nmute = yes\n", true,
       "# mine\nfps = 35\n\nfullscreen = true\nmute = yes\n"},
      {"fps = 35", false, "fps = 35\nfullscreen = false\n"},
      {"  fullscreen = yes\r\n# end\r\n", false, "fullscreen = false\r\n# end\r\n"},
      {"", true, "fullscreen = true\n"},
  };
  for (const Case& c : cases) {
    std::string path = folder.write("settings.ini", c.before);
    ::chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(writeSetting(path, "fullscreen", c.fullscreen ? "true" : "false", error)) << error;
    EXPECT_EQ(readFile(path), c.after);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);  // its permissions kept
    Settings settings;
    EXPECT_EQ(readSettings(path, settings, error), SettingsRead::READ) << error;
    EXPECT_EQ(settings.fullscreen, c.fullscreen);
  }
  // Nothing is left beside it.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  EXPECT_EQ(files, 1u);
}

// "{}" in a case's text stands for its folder.
std::string inFolder(std::string text, const TempFolder& folder) {
  for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}"))
    text.replace(at, 2, folder.path().string());
  return text;
}

// Every file below `folder`, links included, as "name" or "name -> what it holds".
std::vector<std::string> entriesBelow(const TempFolder& folder) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    std::string name = entry.path().lexically_relative(folder.path()).string();
    if (entry.is_symlink()) {
      entries.push_back(name + " -> " + std::filesystem::read_symlink(entry.path()).string());
    } else if (!entry.is_directory()) {
      entries.push_back(name);
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A settings file that is a link (or a chain of them) is written through: the file the last
// link names gets the setting, written whole beside itself, and is made when it does not exist
// yet; every link stays as it was. Where that cannot be done, one line says why and nothing
// changes.
TEST(SettingsFile, SavingThroughLinks) {
  struct Case {
    const char* what;
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, std::string>> files;  // name, text
    std::vector<std::pair<std::string, std::string>> links;  // name, what it holds
    std::string saved;                                       // the name saved into
    std::string written;  // the file that gets the setting, "" when refused
    std::string result;   // its text, or the message
  };
  const Case cases[] = {
      {"a link to a file",
       {},
       {{"real.ini", "mute = true\n"}},
       {{"settings.ini", "real.ini"}},
       "settings.ini",
       "real.ini",
       "mute = true\nfullscreen = true\n"},
      {"a link to a file not made yet, in a folder that exists",
       {"config/vortanix", "dot"},
       {},
       {{"config/vortanix/settings.ini", "../../dot/vortanix.ini"}},
       "config/vortanix/settings.ini",
       "dot/vortanix.ini",
       "fullscreen = true\n"},
      {"a chain of links, relative and absolute, to a file",
       {"b"},
       {{"real.ini", "scale = 1\n"}},
       {{"settings.ini", "b/next.ini"}, {"b/next.ini", "{}/real.ini"}},
       "settings.ini",
       "real.ini",
       "scale = 1\nfullscreen = true\n"},
      {"a chain of links to a file not made yet",
       {"b"},
       {},
       {{"settings.ini", "b/next.ini"}, {"b/next.ini", "../last.ini"}},
       "settings.ini",
       "last.ini",
       "fullscreen = true\n"},
      {"a link into a folder that is missing",
       {},
       {},
       {{"settings.ini", "gone/vortanix.ini"}},
       "settings.ini",
       "",
       "cannot save the settings in {}/gone/vortanix.ini (the file {}/settings.ini links to): its "
       "folder is missing"},
      {"links that lead round in a circle",
       {},
       {},
       {{"settings.ini", "other.ini"}, {"other.ini", "settings.ini"}},
       "settings.ini",
       "",
       "cannot save the settings in {}/settings.ini: Too many levels of symbolic links"},
      {"names with control bytes, shown as \\xNN: a link into a missing folder",
       {},
       {},
       {{"se\x1bt.ini", "g\x1bne/vortanix.ini"}},
       "se\x1bt.ini",
       "",
       "cannot save the settings in {}/g\\x1bne/vortanix.ini (the file {}/se\\x1bt.ini links "
       "to): its folder is missing"},
      {"names with control bytes, shown as \\xNN: links in a circle",
       {},
       {},
       {{"se\x1bt.ini", "o\nther.ini"}, {"o\nther.ini", "se\x1bt.ini"}},
       "se\x1bt.ini",
       "",
       "cannot save the settings in {}/se\\x1bt.ini: Too many levels of symbolic links"},
      {"a link to a folder",
       {"b"},
       {},
       {{"settings.ini", "b"}},
       "settings.ini",
       "",
       "{}/b: cannot read it: Is a directory; the settings are not saved"},
      {"a link to a device",
       {},
       {},
       {{"settings.ini", "/dev/null"}},
       "settings.ini",
       "",
       "/dev/null: cannot read it: not a plain file; the settings are not saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    for (const std::string& name : c.folders)
      std::filesystem::create_directories(folder.file(name));
    for (const auto& [name, text] : c.files)
      folder.write(name, text);
    for (const auto& [name, holds] : c.links)
      std::filesystem::create_symlink(inFolder(holds, folder), folder.file(name));
    std::vector<std::string> before = entriesBelow(folder);

    std::string error;
    bool saved = writeSetting(folder.file(c.saved), "fullscreen", "true", error);
    EXPECT_EQ(saved, !c.written.empty()) << error;
    std::vector<std::string> after = entriesBelow(folder);
    if (saved) {
      EXPECT_EQ(readFile(folder.file(c.written)), c.result);
      // The links as they were, the file they lead to beside them, nothing else.
      before.push_back(c.written);
      std::sort(before.begin(), before.end());
      before.erase(std::unique(before.begin(), before.end()), before.end());
    } else {
      EXPECT_EQ(error, inFolder(c.result, folder));
    }
    EXPECT_EQ(after, before);
  }
}

// With neither HOME nor XDG_CONFIG_HOME there is no settings file: the game plays on its
// defaults, and a choice it cannot keep is said in one line, as any other failed save.
TEST(SettingsFile, NoHomeFolderIsSaidWhenASettingIsSaved) {
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  Options options = parsed({});
  testing::internal::CaptureStderr();
  SettingsFile file = loadSettingsFile(options);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
  EXPECT_EQ(file.path, "");
  std::string error;
  EXPECT_FALSE(saveFullscreen(file, true, error));
  EXPECT_EQ(error,
            "cannot save the settings: no folder for them (neither HOME nor XDG_CONFIG_HOME is "
            "set)");
}

// A file that is broken when the setting is saved, or could not be read at the start, is
// never written.
TEST(SettingsFile, ABrokenFileIsNeverOverwritten) {
  TempFolder folder;
  const std::string text = "fps = 35\nscale = huge\n";
  std::string path = folder.write("settings.ini", text);
  std::string error;
  EXPECT_FALSE(writeSetting(path, "fullscreen", "true", error));
  EXPECT_EQ(error, path +
                       ":2: scale: expected a whole number from 1 to 16, not 'huge'; the "
                       "settings are not saved");
  EXPECT_EQ(readFile(path), text);

  Options options = parsed({"--config", path});
  testing::internal::CaptureStderr();
  SettingsFile file = loadSettingsFile(options);
  testing::internal::GetCapturedStderr();
  // Mended meanwhile: still left alone, as the game started without it.
  const std::string mended = "fps = 35\n";
  folder.write("settings.ini", mended);
  EXPECT_TRUE(saveFullscreen(file, true, error));
  EXPECT_EQ(readFile(path), mended);

  // A folder that cannot be written: a message, and the file as it was.
  std::string locked = folder.file("locked");
  std::filesystem::create_directory(locked);
  std::string inside = locked + "/settings.ini";
  std::ofstream(inside) << mended;
  ::chmod(locked.c_str(), 0500);
  std::string outcome = asPlainUser(folder.path(), [&inside] {
    std::string why;
    return (writeSetting(inside, "fullscreen", "true", why) ? "saved: " : "refused: ") + why;
  });
  EXPECT_EQ(outcome, "refused: cannot save the settings in " + inside + ": Permission denied");
  EXPECT_EQ(readFile(inside), mended);
  ::chmod(locked.c_str(), 0700);
}

}  // namespace

// Two games save their choice at once: the second waits while the first (the test, holding the
// folder's lock) writes the file back with a line of its own; then the second keeps that line.
TEST(SettingsFile, TwoSavesAtOnceKeepBoth) {
  if (!locksListed()) GTEST_SKIP() << "no /proc/locks to see the second game wait";
  TempFolder folder;
  std::string path = folder.write("settings.ini", "fps = 35\n");
  HeldFolderLock first(folder.path().string());
  ASSERT_TRUE(first.held());
  std::atomic<bool> done{false};
  std::string error;
  bool saved = false;
  std::thread second([&] {
    saved = writeSetting(path, "fullscreen", "true", error);
    done = true;
  });
  first.awaitWaiterOr(done);
  folder.write("settings.ini", "fps = 35\nscale = 3\n");
  first.release();
  second.join();
  EXPECT_TRUE(saved) << error;
  EXPECT_EQ(readFile(path), "fps = 35\nscale = 3\nfullscreen = true\n");
}

// A file near the most a settings file may hold is never written past it, where it could not
// be read again: the choice is not saved, in one line, and the file stays as it was.
TEST(SettingsFile, SavingNeverPassesWhatTheFileMayHold) {
  TempFolder folder;
  std::string text = "fps = 35\n# " + std::string(64 * 1024 - 20, 'x') + "\n";
  std::string path = folder.write("settings.ini", text);
  std::string error;
  EXPECT_FALSE(writeSetting(path, "fullscreen", "true", error));
  EXPECT_EQ(error, "cannot save the settings in " + path +
                       ": it would pass 64 KiB, the most a settings file holds");
  EXPECT_EQ(readFile(path), text);
  // The same file with room for the line is saved.
  text.resize(text.size() - 20);
  folder.write("settings.ini", text);
  EXPECT_TRUE(writeSetting(path, "fullscreen", "true", error)) << error;
}

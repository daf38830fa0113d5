/*
 * Runs the built program as a child process, and in one test its entry function inside the test
 * process, then checks exit codes, messages and the files left behind. A test writes a script or
 * settings file into its temporary folder, passes a command line with names relative to that
 * folder, and reads the outputs back. Scripts fix the seed and the input for each frame, so two
 * runs can be compared byte for byte. Code 0 is a normal end, 1 a run that could not go on, and 2
 * a refused command line or script. Tests that count folder entries depend on nothing else being
 * written there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session/program.h"
#include "app_json_keys.h"
#include "app_temp_files.h"
#include "binary_run.h"
#include "hosts/controls.h"

namespace {

using Outcome = BinaryRun;

class ProgramTest : public ::testing::Test {
 protected:
  // Googletest builds a new fixture object for each test, so files written by one test are not
  // seen by the next.
  TempFolder folder;

  // Runs the built binary in the test's folder, the arguments written as one string.
  Outcome runBinary(const std::string& arguments) {
    // The leading `::` is needed: inside the class the plain name finds this member, which hides
    // the free function with two parameters.
    return ::runBinary(folder.path(), words(arguments));
  }

  // Runs runVortanix in this process.
  int runHere(std::vector<std::string> arguments) {
    // The vector is a copy, so adding the program's name as argument zero does not touch the
    // caller's list. It must come before the pointers are taken, because inserting moves the
    // strings.
    arguments.insert(arguments.begin(), "vortanix");
    std::vector<char*> argv;
    // The loop takes references, not copies: the pointers must lead into strings that live until
    // the call returns.
    for (std::string& argument : arguments)
      argv.push_back(argument.data());
    // C's convention ends argv with a null pointer that argc leaves out, so the count below comes
    // from `arguments`, not from `argv`.
    argv.push_back(nullptr);
    return runVortanix(static_cast<int>(arguments.size()), argv.data());
  }

  // Splits at newlines. A final newline adds no empty line and an empty file gives an empty
  // vector, so the size of a trace is its number of frames.
  std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> result;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);)
      result.push_back(line);
    return result;
  }
};

// Three frames without a button, then two with the left one held: a full trace has five lines, and
// the button changes between index 2 and index 3.
const std::string SHORT_SCRIPT =
    "vortanix-replay 1\n"
    "seed 43210.25\n"
    "mouse 320 240\n"
    "frames 3\n"
    "mouse 400 200 left\n"
    "frames 2\n"
    "key esc\n";

// Width and height from a PNG's header chunk.
bool pngSize(const std::string& bytes, uint32_t& width, uint32_t& height) {
  // 24 bytes cover all that is read below: 8 of signature, 4 of chunk length, 4 of chunk type, 4
  // of width and 4 of height. Checking the size first keeps the later indexing in range.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  if (bytes.compare(12, 4, "IHDR") != 0) return false;
  // PNG stores numbers with the high byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. Each byte
  // goes through uint8_t first, since a signed char of 0x80 would widen to 0xFFFFFF80 and spoil
  // the higher bytes.
  auto word = [&](size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
  };
  width = word(16);
  height = word(20);
  return true;
}

}  // namespace

TEST_F(ProgramTest, HeadlessRunWritesScreenshotTraceAndState) {
  folder.write("play.txt", SHORT_SCRIPT);
  Outcome outcome = runBinary(
      "--headless --replay play.txt --screenshot shot.png --trace trace.jsonl --state "
      "state.json");
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  EXPECT_EQ(outcome.errors, "");

  uint32_t width = 0, height = 0;
  // An assertion that stops the test, as the sizes mean nothing when the header was not
  // recognised.
  ASSERT_TRUE(pngSize(readFile(folder.file("shot.png")), width, height));
  EXPECT_EQ(width, 640u);
  EXPECT_EQ(height, 480u);

  // The Esc after `frames 2` ends the fifth frame.
  std::vector<std::string> trace = lines(folder.file("trace.jsonl"));
  ASSERT_EQ(trace.size(), 5u);
  for (size_t i = 0; i < trace.size(); ++i) {
    EXPECT_EQ(topLevelKeys(trace[i]), traceKeys()) << trace[i];
    // rfind from position 0 can match only at the start, so this is a prefix test. Frames count
    // from 1 and the index from 0.
    EXPECT_EQ(trace[i].rfind("{\"frame\":" + std::to_string(i + 1) + ",\"round\":1,", 0), 0u);
  }
  // Index 2 is frame 3, the last before the press; index 3 is frame 4, the first with the button
  // down, which the trace shows as -1.
  EXPECT_NE(trace[2].find("\"leftButton\":0,"), std::string::npos);
  EXPECT_NE(trace[3].find("\"leftButton\":-1,"), std::string::npos);

  std::vector<std::string> state = lines(folder.file("state.json"));
  ASSERT_EQ(state.size(), 1u);
  // The run ended after the last frame: the game state is that frame's; the screen is the one
  // left when the program ended (the Esc cleared the view first), with no tones since.
  std::string fields = state[0].substr(0, state[0].find(",\"tones\":"));
  // Compares as many characters of the last trace line as the state has before its tones. The rest
  // may differ, so it is left out.
  EXPECT_EQ(fields, trace.back().substr(0, fields.size()));
  EXPECT_NE(state[0].find(",\"tones\":[],\"screen\":"), std::string::npos) << state[0];

  // Only the outputs and the script are left: no partial files.
  int files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  // The four are play.txt, shot.png, trace.jsonl and state.json.
  EXPECT_EQ(files, 4);
}

TEST_F(ProgramTest, EndOfScriptEndsTheRunNormallyWithOutputs) {
  // No Esc here, and no frame follows the last key, so the script simply runs out after four
  // frames.
  folder.write("play.txt", "vortanix-replay 1\nseed 1\nframes 4\nkey a\n");
  Outcome outcome = runBinary("--headless --replay play.txt --trace t.jsonl --state s.json");
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  EXPECT_EQ(lines(folder.file("t.jsonl")).size(), 4u);
  EXPECT_EQ(lines(folder.file("s.json")).size(), 1u);
}

TEST_F(ProgramTest, NoMouseDriverCannotRunButStillWritesItsOutputs) {
  folder.write("play.txt", SHORT_SCRIPT);
  Outcome outcome =
      runBinary("--headless --replay play.txt --no-mouse-driver --state s.json --trace t.jsonl");
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.errors, "vortanix: Game cancelled: Mouse not found, please load driver.\n");
  std::string state = readFile(folder.file("s.json"));
  // Frame 0 of round 0: the run stopped before its first frame, which is also why the trace is
  // empty.
  EXPECT_EQ(state.rfind("{\"frame\":0,\"round\":0,", 0), 0u) << state;
  EXPECT_EQ(readFile(folder.file("t.jsonl")), "");
}

TEST_F(ProgramTest, BadCommandLinesAndScriptsExitWithTwo) {
  folder.write("play.txt", SHORT_SCRIPT);
  folder.write("bad.txt", "vortanix-replay 1\nseed 1\nframes 0\n");
  std::filesystem::create_directory(folder.file("sub"));
  // The message is a fragment looked for anywhere in the error output, so an option's name alone
  // is enough where the exact wording does not matter.
  struct Case {
    std::string arguments;
    const char* message;
  };
  // The pairs for one file spell it differently (a.json, ./a.json, sub/../a.json), so comparing
  // the arguments as text would miss them. The folder `sub` is made above so that the last
  // spelling leads somewhere. The name of 256 letters is one byte over the limit in its message.
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"play.txt", "play.txt"},
      {"--fps", "--fps"},
      {"--fps fast", "--fps"},
      {"--fps -1", "--fps"},
      {"--fps 1001", "--fps"},
      {"--scale 0", "--scale"},
      {"--seed nan", "--seed"},
      {"--seed 12x", "--seed"},
      {"--seed inf", "--seed"},
      {"--headless", "--headless needs --replay"},
      {"--replay play.txt --trace t.jsonl", "--trace goes only with --headless"},
      {"--screenshot s.png", "--screenshot goes only with --headless"},
      {"--state s.json", "--state goes only with --headless"},
      {"--no-mouse-driver", "--no-mouse-driver goes only with --headless"},
      {"--headless --replay play.txt --record play.txt", "--record play.txt is the script itself"},
      {"--headless --replay play.txt --record r.txt --trace r.txt", "name the same file"},
      {"--json", "--json goes only with --verify"},
      {"--verify play.txt --trace t.jsonl", "--trace does not go with --verify"},
      {"--verify play.txt --replay play.txt", "--replay does not go with --verify"},
      {"--verify missing.txt", "vortanix: cannot read script missing.txt: "},
      {"--verify bad.txt --json", "bad.txt:3: frame count '0' is out of range"},
      {"--headless --replay missing.txt", "vortanix: cannot read script missing.txt: "},
      {"--headless --replay .", "vortanix: cannot read script .: "},
      {"--headless --replay bad.txt", "bad.txt:3: frame count '0' is out of range"},
      {"--headless --replay play.txt --trace nowhere/t.jsonl", "cannot write nowhere/t.jsonl"},
      {"--headless --replay play.txt --state nowhere/s.json", "cannot write nowhere/s.json"},
      {"--headless --replay play.txt --screenshot nowhere/s.png", "cannot write nowhere/s.png"},
      {"--headless --replay play.txt --trace .", "it is a folder"},
      {"--headless --replay play.txt --state play.txt", "is the script itself"},
      {"--headless --replay play.txt --trace ./play.txt", "is the script itself"},
      {"--headless --replay play.txt --trace a.json --state a.json", "name the same file"},
      {"--headless --replay play.txt --trace a.json --state ./a.json", "name the same file"},
      {"--headless --replay play.txt --trace a.json --screenshot sub/../a.json",
       "name the same file"},
      {"--headless --replay play.txt --state ''", "--state: an empty file name"},
      {"--headless --replay play.txt --trace ''", "--trace: an empty file name"},
      {"--headless --replay play.txt --screenshot ''", "--screenshot: an empty file name"},
      {"--headless --replay play.txt --screenshot out.jpg", "--screenshot writes PNG, not JPEG"},
      {"--headless --replay ''", "--replay: an empty file name"},
      {"--record ''", "--record: an empty file name"},
      {"--headless --replay play.txt --state sub/", "it is a folder"},
      {"--headless --replay play.txt --state " + std::string(256, 'n'),
       "the name is longer than 255 bytes"},
  };
  // Expectations rather than assertions, so one failing case does not hide those after it; the
  // arguments printed with each tell which it was.
  for (const Case& c : cases) {
    Outcome outcome = runBinary(c.arguments);
    EXPECT_EQ(outcome.code, 2) << c.arguments << "\n" << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << c.arguments << "\n"
                                                                 << outcome.errors;
  }
  // Nothing ran: the script is untouched and no output appeared.
  EXPECT_EQ(readFile(folder.file("play.txt")), SHORT_SCRIPT);
  int files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  // play.txt, bad.txt and the folder sub, which counts as one entry because the iterator does not
  // descend into it.
  EXPECT_EQ(files, 3);
}

TEST_F(ProgramTest, OutputsToDevicesAndPipesAreStreamedAndLinksToFilesRefused) {
  // Only links inside the test's folder are named, so that a fault could replace nothing else.
  folder.write("play.txt", SHORT_SCRIPT);
  // The system resolves /proc/self for the process that opens it, so the link leads to the child's
  // own standard output, which is collected in `output`.
  std::filesystem::create_symlink("/proc/self/fd/1", folder.file("stdout.jsonl"));
  Outcome outcome = runBinary("--headless --replay play.txt --trace stdout.jsonl");
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  // One newline for each of the script's five frames.
  EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 5);
  EXPECT_EQ(outcome.output.rfind("{\"frame\":1,", 0), 0u);
  Outcome picture = runBinary("--headless --replay play.txt --screenshot stdout.jsonl");
  EXPECT_EQ(picture.code, 0) << picture.errors;
  EXPECT_EQ(picture.output.rfind("\x89PNG", 0), 0u);

  std::filesystem::create_symlink("/dev/null", folder.file("null.json"));
  EXPECT_EQ(runBinary("--headless --replay play.txt --state null.json").code, 0);
  // Standard output sent to a file is taken over as it is: what was written to it before stays.
  BinaryCall afterFirst;
  // Built by hand because the fixture's helper takes only arguments and cannot send standard
  // output to a file.
  afterFirst.folder = folder.path();
  afterFirst.arguments = words("--headless --replay play.txt --state /dev/stdout");
  afterFirst.outputFile = folder.write("out.txt", "first\n");
  ASSERT_EQ(::runBinary(afterFirst).code, 0);
  // The old text must come first and the state directly after it: truncating or replacing the file
  // would lose "first".
  EXPECT_EQ(readFile(folder.file("out.txt")).rfind("first\n{\"frame\":5,", 0), 0u)
      << readFile(folder.file("out.txt")).substr(0, 40);
  std::filesystem::remove(folder.file("out.txt"));
  // A link to a plain file is refused even where the file lies under /dev.
  char shared[] = "/dev/shm/vortanix-test-XXXXXX";
  // mkstemp writes the unique name over the X's, so `shared` has to be a writable array. Where the
  // file cannot be made, the result is negative and this part is passed over.
  int made = ::mkstemp(shared);
  if (made >= 0) {
    ::close(made);
    std::filesystem::create_symlink(shared, folder.file("shm.json"));
    EXPECT_EQ(runBinary("--headless --replay play.txt --state shm.json").code, 2);
    // Still empty, so the refused run wrote nothing through the link.
    EXPECT_EQ(std::filesystem::file_size(shared), 0u);
    std::filesystem::remove(shared);
    std::filesystem::remove(folder.file("shm.json"));
  }
  // A link to a file would put the file at risk before the run succeeded: refused, like a
  // folder, for every output; the file it points to is untouched.
  folder.write("real.json", "old");
  std::filesystem::create_symlink("real.json", folder.file("link.json"));
  // The target does not exist. The link must be refused all the same, without creating the file it
  // points to.
  std::filesystem::create_symlink("missing.json", folder.file("dangling.json"));
  for (const char* option : {"--state", "--trace", "--screenshot"}) {
    for (const char* link : {"link.json", "dangling.json"}) {
      Outcome refused =
          runBinary("--headless --replay play.txt " + std::string(option) + " " + link);
      EXPECT_EQ(refused.code, 2) << option << " " << link;
      EXPECT_EQ(refused.errors, "vortanix: cannot write " + std::string(link) +
                                    ": it is a link (name the file it points to instead)\n");
    }
  }
  EXPECT_EQ(readFile(folder.file("real.json")), "old");
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing.json")));
  for (const char* link : {"stdout.jsonl", "null.json", "link.json", "dangling.json"}) {
    // is_symlink looks at the link itself, while exists follows it. A run that put a plain file in
    // the link's place would fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file(link))) << link;
  }
}

// The help's controls are the settings file's bindings (--config's when it is given).
TEST_F(ProgramTest, HelpShowsTheBindingsOfTheSettingsFile) {
  std::filesystem::create_directories(folder.file("config/vortanix"));
  std::ofstream(folder.file("config/vortanix/settings.ini")) << "fire = key-space, mouse-left\n";
  std::ofstream(folder.file("other.ini")) << "end = key-q, pad-y\n";
  BinaryCall call;
  call.folder = folder.path();
  call.arguments = {"--help"};
  // Points the settings lookup into the test's folder, so the settings of whoever runs the tests
  // play no part.
  call.environment = {"XDG_CONFIG_HOME=" + folder.file("config")};
  Outcome help = ::runBinary(call);
  EXPECT_NE(help.output.find("    Space or Left button  fire the laser\n"), std::string::npos)
      << help.output;
  // The environment still names the first settings file, so both are within reach and --config has
  // to win. The missing "Space or" below shows that the first file's fire binding was not mixed
  // in.
  call.arguments = {"--config", "other.ini", "--help"};
  help = ::runBinary(call);
  EXPECT_NE(help.output.find("    Key Q "), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("    Y "), std::string::npos) << help.output;
  EXPECT_EQ(help.output.find("Space or"), std::string::npos) << help.output;
}

TEST_F(ProgramTest, HelpListsEveryOptionAndVersionAnswers) {
  // No settings file: the help lists the controls' own inputs.
  BinaryCall call;
  call.folder = folder.path();
  call.arguments = {"--help"};
  // This folder is never created, which leaves the lookup with no file to find.
  call.environment = {"XDG_CONFIG_HOME=" + folder.file("no-config")};
  Outcome help = ::runBinary(call);
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--headless", "--replay", "--record", "--verify", "--json", "--fps",
                             "--scale", "--fullscreen", "--mute", "--seed", "--help", "--version",
                             "--screenshot", "--trace", "--state", "--no-mouse-driver"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
  // The controls of play in a window, from the one table of them.
  for (const Control& control : controls()) {
    // `places` is a set of bits: a control may belong to several places, and those without the
    // window bit are skipped.
    if ((control.places & IN_WINDOW) == 0) continue;
    // The space after the input and the newline after the action mark where each ends, so the
    // beginning of a longer word does not pass for it.
    EXPECT_NE(help.output.find(std::string(control.input) + " "), std::string::npos)
        << control.input;
    EXPECT_NE(help.output.find(std::string(control.action) + "\n"), std::string::npos)
        << control.action;
  }
  EXPECT_EQ(help.output.find("FIRE pad"), std::string::npos) << "a control of the page alone";
  // Run from its build, it names the manual page the build made beside it.
  std::string page = std::filesystem::path(VORTANIX_BINARY).parent_path() / "doc/vortanix.6";
  // Stops the test here when the page is absent, because canonical throws for a path that does not
  // exist.
  ASSERT_TRUE(std::filesystem::exists(page)) << page;
  EXPECT_NE(help.output.find("man -l " + std::filesystem::canonical(page).string() + " "),
            std::string::npos)
      << help.output;
  Outcome version = runBinary("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.output.rfind("vortanix ", 0), 0u) << version.output;
}

TEST_F(ProgramTest, SeedOptionOverridesTheScriptsSeed) {
  folder.write("play.txt", SHORT_SCRIPT);
  // The same moves as the short script with only the seed changed, so a difference between traces
  // can come from nothing but the seed.
  folder.write("other.txt",
               "vortanix-replay 1\nseed 777\nmouse 320 240\nframes 3\n"
               "mouse 400 200 left\nframes 2\nkey esc\n");
  ASSERT_EQ(runBinary("--headless --replay play.txt --trace a.jsonl").code, 0);
  ASSERT_EQ(runBinary("--headless --replay other.txt --seed 43210.25 --trace b.jsonl").code, 0);
  ASSERT_EQ(runBinary("--headless --replay play.txt --seed 777 --trace c.jsonl").code, 0);
  EXPECT_EQ(readFile(folder.file("a.jsonl")), readFile(folder.file("b.jsonl")));
  // Without this the equality above would prove little: it would also hold if the seed had no
  // effect on the trace.
  EXPECT_NE(readFile(folder.file("a.jsonl")), readFile(folder.file("c.jsonl")));
}

TEST_F(ProgramTest, RunsAgainInTheSameProcessWithTheSameResult) {
  // runHere does not change the working folder, so full paths are used here instead of bare names.
  std::string script = folder.write("play.txt", SHORT_SCRIPT);
  std::string first = folder.file("first.jsonl");
  std::string second = folder.file("second.jsonl");
  ASSERT_EQ(runHere({"--headless", "--replay", script, "--trace", first}), 0);
  // A failing run is put between the two good ones, so that state it left in the process would
  // show in the last trace. That last run writes the same file again.
  ASSERT_EQ(runHere({"--headless", "--replay", script, "--trace", second, "--no-mouse-driver"}), 1);
  ASSERT_EQ(runHere({"--headless", "--replay", script, "--trace", second}), 0);
  EXPECT_EQ(readFile(first), readFile(second));
  // Rules out two empty traces, which would be equal as well.
  EXPECT_EQ(lines(first).size(), 5u);
}

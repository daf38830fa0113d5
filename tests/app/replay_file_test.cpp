/*
 * Checks the replay script format from both ends: text written by hand goes through ScriptReader
 * and CheckedScript, and recordings made by ReplayWriter are compared byte for byte and read back.
 * CheckedScript reads a script through once when it is opened, which yields the summary or the
 * fault, and then hands out the commands again for the run; finish tells whether the script was
 * still the checked one. ReplayWriter works in a partial file and gives it the final name in
 * close. Each test that touches the disk has its own TempFolder, so file names can repeat between
 * tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/runs/build_identity.h"
#include "app/runs/checked_script.h"
#include "app/runs/replay_writer.h"
#include "app_temp_files.h"
#include "small_disk.h"

using namespace std::string_literals;

namespace {

const std::string HEADER = "vortanix-replay 1\nseed 43210.25\n";
// How a recording begins, before its seed line.
const std::string RECORDED = "vortanix-replay 2\nmade-by " + madeByText() + "\n";

struct BadScript {
  const char* what;
  std::string text;
  // Counted from 1, with blank and comment lines included.
  int line;
  // Only a part of the expected message; it may stand anywhere after the file and line.
  const char* message;
};

// Reads with ScriptReader alone, without the check made beforehand. The checks here are EXPECT,
// since ASSERT cannot be used in a function that returns a value.
std::vector<ScriptCommand> readAll(const std::string& path) {
  ScriptReader reader;
  EXPECT_TRUE(reader.openFile(path)) << reader.error();
  std::vector<ScriptCommand> commands;
  ScriptCommand command;
  while (reader.next(command))
    commands.push_back(command);
  // next returns false at the end of the script and at a fault alike, so failed() has to be asked
  // which it was.
  EXPECT_FALSE(reader.failed()) << reader.error();
  return commands;
}

}  // namespace

TEST(ScriptReader, RefusesBadScriptsWithFileAndLine) {
  // A comment line, so its length is the only thing wrong with it: with a limit of 4096 it has
  // 4098 bytes before the newline.
  const std::string longLine = "# " + std::string(MAX_SCRIPT_LINE, 'x') + "\n";
  // The NUL case needs the s suffix: a plain literal would be cut at the NUL and the case would
  // test a good script. A missing seed is only known at the end, so it is reported on the last
  // line, 3 in that case. One carriage return before the newline is part of the line end; a second
  // one is stray.
  const BadScript cases[] = {
      {"empty file", "", 1, "empty script"},
      {"no header", "seed 1\nframes 1\n", 1, "first line must be 'vortanix-replay 1'"},
      {"header not first", "\nvortanix-replay 1\nseed 1\n", 1, "first line must be"},
      {"wrong version", "vortanix-replay 3\nseed 1\n", 1,
       "unsupported version 3 (this build reads versions 1 to 2)"},
      {"version not a number", "vortanix-replay one\nseed 1\n", 1, "bad version 'one'"},
      {"header without version", "vortanix-replay\nseed 1\n", 1, "missing version"},
      {"junk after header", "vortanix-replay 1 2\nseed 1\n", 1, "unexpected text"},
      {"missing seed", "vortanix-replay 1\n# nothing\n\n", 3, "no seed"},
      {"seed not first", "vortanix-replay 1\nframes 3\nseed 1\n", 2, "first command must be 'seed"},
      {"second seed", HEADER + "frames 1\nseed 2\n", 4, "second seed"},
      {"seed not a number", "vortanix-replay 1\nseed noon\n", 2, "is not a number"},
      {"seed not finite", "vortanix-replay 1\nseed inf\n", 2, "not a finite double"},
      {"seed nan", "vortanix-replay 1\nseed nan\n", 2, "not a finite double"},
      {"seed overflows", "vortanix-replay 1\nseed 1e999\n", 2, "not a finite double"},
      {"seed underflows", "vortanix-replay 1\nseed 1e-400\n", 2,
       "seed '1e-400' is too small to be held in a double (it underflows to zero)"},
      {"carriage return before the line end", "vortanix-replay 1\nseed 1\r\r\n", 2,
       "stray carriage return"},
      {"carriage return inside the line", HEADER + "frames 1\rframes 2\n", 3,
       "stray carriage return"},
      {"seed without value", "vortanix-replay 1\nseed\n", 2, "missing value"},
      {"unknown command", HEADER + "jump 3\n", 3, "unknown command 'jump'"},
      {"upper-case command", HEADER + "Frames 3\n", 3, "unknown command 'Frames'"},
      {"frames zero", HEADER + "frames 0\n", 3, "out of range 1..1000000000"},
      {"frames negative", HEADER + "frames -4\n", 3, "out of range"},
      {"frames too many", HEADER + "frames 1000000001\n", 3, "out of range"},
      {"frames overflow int64", HEADER + "frames 99999999999999999999\n", 3, "out of range"},
      {"frames fraction", HEADER + "frames 2.5\n", 3, "not a whole number"},
      {"frames junk", HEADER + "frames 3 4\n", 3, "unexpected text '4'"},
      {"frames missing", HEADER + "frames\n", 3, "missing value"},
      {"mouse x too big", HEADER + "mouse 32768 0\n", 3, "mouse x '32768' is out of range"},
      {"mouse y too small", HEADER + "mouse 0 -32769\n", 3, "mouse y '-32769' is out of range"},
      {"mouse x not a number", HEADER + "mouse 1e2 0\n", 3, "not a whole number"},
      {"mouse plus sign", HEADER + "mouse +5 0\n", 3, "not a whole number"},
      {"mouse missing y", HEADER + "mouse 5\n", 3, "missing value"},
      {"unknown button", HEADER + "mouse 1 2 middle\n", 3, "unknown button 'middle'"},
      {"button twice", HEADER + "mouse 1 2 left left\n", 3, "given twice"},
      {"mouse junk", HEADER + "mouse 1 2 left right right\n", 3, "unexpected text"},
      {"unknown key", HEADER + "key escape\n", 3, "unknown key name 'escape'"},
      {"upper-case key name", HEADER + "key ESC\n", 3, "unknown key name 'ESC'"},
      {"function key past 12", HEADER + "key f13\n", 3, "unknown key name"},
      {"key junk", HEADER + "key a b\n", 3, "unexpected text 'b'"},
      {"key missing", HEADER + "key\n", 3, "missing value"},
      {"NUL byte", HEADER + "frames 1\nframes 2\0\n"s, 4, "NUL byte"},
      {"line too long", HEADER + "frames 1\n" + longLine, 4, "longer than 4096 bytes"},
  };
  TempFolder folder;
  for (const BadScript& bad : cases) {
    std::string path = folder.write("bad.txt", bad.text);
    CheckedScript script;
    EXPECT_FALSE(script.openFile(path)) << bad.what;
    EXPECT_EQ(script.fault(), ScriptFault::BAD_LINE) << bad.what;
    const std::string& error = script.message();
    std::string prefix = path + ":" + std::to_string(bad.line) + ": ";
    // rfind with position 0 only matches at the very start, so the message must begin with the
    // path and the line number.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << bad.what << ": " << error;
    EXPECT_NE(error.find(bad.message), std::string::npos) << bad.what << ": " << error;
  }
}

// A mistyped command, key name or button is answered with the nearest name, or with the list
// of names when none is near (or two are equally near).
TEST(ScriptReader, MistakesGetTheNearestNameOrTheList) {
  const std::string COMMANDS = " (the commands are seed, mouse, frames, key, check and made-by)";
  const std::string KEYS =
      " (the key names are esc, enter, space, tab, backspace, shift, ctrl, alt, f1 to f12, up, "
      "left, right, down or one printable character other than #)";
  struct Mistake {
    std::string line;
    std::string message;
  };
  // These messages are compared in full, unlike those of the test above. Case differences, swapped
  // letters and a missing or extra letter lead to a suggestion; home and f13 are near no single
  // name and get the list. For a button the list is just the two names.
  const Mistake cases[] = {
      {"frame 5", "unknown command 'frame' (did you mean frames?)"},
      {"Frames 5", "unknown command 'Frames' (did you mean frames?)"},
      {"fraems 5", "unknown command 'fraems' (did you mean frames?)"},
      {"mose 1 2", "unknown command 'mose' (did you mean mouse?)"},
      {"keys a", "unknown command 'keys' (did you mean key?)"},
      {"jump 3", "unknown command 'jump'" + COMMANDS},
      {"x", "unknown command 'x'" + COMMANDS},
      {"key escape", "unknown key name 'escape' (did you mean esc?)"},
      {"key ESC", "unknown key name 'ESC' (did you mean esc?)"},
      {"key Enter", "unknown key name 'Enter' (did you mean enter?)"},
      {"key spcae", "unknown key name 'spcae' (did you mean space?)"},
      {"key control", "unknown key name 'control'" + KEYS},
      {"key f13", "unknown key name 'f13'" + KEYS},
      {"key home", "unknown key name 'home'" + KEYS},
      {"key \xc3\xa9", "unknown key name '\xc3\xa9'" + KEYS},
      {"mouse 1 2 lfet", "unknown button 'lfet' (did you mean left?)"},
      {"mouse 1 2 middle", "unknown button 'middle' (left or right)"},
  };
  for (const Mistake& c : cases) {
    ScriptReader reader;
    std::string text = HEADER + c.line + "\n";
    reader.openText("s.replay", text);
    ScriptSummary summary;
    // checkScript reads through to the first fault. The fault itself is kept in the reader, not in
    // the summary.
    EXPECT_FALSE(checkScript(reader, summary)) << c.line;
    EXPECT_EQ(reader.error(), "s.replay:3: " + c.message);
  }
}

// Editors on some systems start a text file with a byte-order mark: it is no part of the
// header. Anywhere else it is a fault of the line it stands in.
TEST(ScriptReader, SkipsAByteOrderMarkAtTheStart) {
  const std::string MARK = "\xef\xbb\xbf";
  TempFolder folder;
  CheckedScript marked;
  ASSERT_TRUE(marked.openFile(folder.write("bom.replay", MARK + HEADER + "frames 2\n")))
      << marked.message();
  EXPECT_EQ(marked.summary().seed, 43210.25);
  EXPECT_EQ(marked.summary().frames, 2);

  CheckedScript twice;
  EXPECT_FALSE(twice.openFile(folder.write("twice.replay", MARK + MARK + HEADER)));
  // The text has to begin right after the path and ":1: ", which is four characters. Only one mark
  // is skipped; the second makes the first line something other than a header.
  EXPECT_EQ(twice.message().find("not a script"), folder.file("twice.replay").size() + 4)
      << twice.message();
  CheckedScript later;
  EXPECT_FALSE(later.openFile(folder.write("later.replay", HEADER + MARK + "frames 2\n")));
  EXPECT_NE(later.message().find(":3: unknown command '\\xef\\xbb\\xbfframes'"), std::string::npos)
      << later.message();
}

// A file name in a message is shown as every echoed name is: control bytes escaped.
TEST(ScriptReader, NamesTheFileSafely) {
  ScriptReader reader;
  std::string text = HEADER + "jump\n";
  // For text in memory the name serves only in messages, but it is escaped there in the same way
  // as a path.
  reader.openText("\x1b[31mred.replay", text);
  ScriptSummary summary;
  EXPECT_FALSE(checkScript(reader, summary));
  EXPECT_EQ(reader.error().rfind("\\x1b[31mred.replay:3: unknown command 'jump'", 0), 0u)
      << reader.error();
  // The same reader is used again after a fault: the new error has to replace the old one. A file
  // that cannot be opened has no line number in its message.
  EXPECT_FALSE(reader.openFile("\x1b]0;missing"));
  EXPECT_EQ(reader.error(), "cannot read script \\x1b]0;missing: No such file or directory");
}

TEST(ScriptReader, ReadsEveryFormOfCommand) {
  TempFolder folder;
  // Mixes what the format permits: a comment after a command, blank lines, indentation, a tab
  // between words, both kinds of line end, buttons in either order, and numbers at the very ends
  // of their ranges.
  std::string path = folder.write("good.txt",
                                  "vortanix-replay 1   # header with a comment\r\n"
                                  "\n"
                                  "  seed -0.5e3\n"
                                  "mouse -32768 32767 right left\n"
                                  "mouse 1 2\tleft\n"
                                  "frames 1000000000\n"
                                  "key esc\n"
                                  "key shift\n"
                                  "key f11\n"
                                  "key down\n"
                                  "key 7\n"
                                  "key ~\n"
                                  "   # only a comment\n"
                                  "frames 2");  // no newline at the end
  std::vector<ScriptCommand> commands = readAll(path);
  // Fourteen lines less the header, the blank one and the lone comment leave 11 commands.
  ASSERT_EQ(commands.size(), 11u);
  EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::SEED);
  EXPECT_EQ(commands[0].seed, -500.0);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::MOUSE);
  EXPECT_EQ(commands[1].x, -32768);
  EXPECT_EQ(commands[1].y, 32767);
  EXPECT_TRUE(commands[1].left && commands[1].right);
  EXPECT_TRUE(commands[2].left && !commands[2].right);
  EXPECT_EQ(commands[3].frames, MAX_FRAMES_PER_LINE);
  struct Expected {
    int length;
    char first;
    char second;
  };
  // In the order of the key lines. A printable key and esc have length 1 and their character
  // first; f11 and down have length 2, a zero byte and then a code; shift has length 0. The cast
  // is needed because 133 does not fit a signed char and could not stand in the braces as it is.
  const Expected keys[] = {{1, 27, 0}, {0, 0, 0},   {2, 0, char(133)},
                           {2, 0, 80}, {1, '7', 0}, {1, '~', 0}};
  for (int i = 0; i < 6; ++i) {
    // The seed, two mouse lines and one frames line come first, so the keys are commands 4 to 9.
    const ScriptCommand& key = commands[4 + i];
    EXPECT_EQ(key.kind, ScriptCommand::Kind::KEY);
    EXPECT_EQ(key.key.length, keys[i].length) << i;
    EXPECT_EQ(key.key.text[0], keys[i].first) << i;
    EXPECT_EQ(key.key.text[1], keys[i].second) << i;
  }
  EXPECT_EQ(commands[10].frames, 2);
  EXPECT_EQ(commands[10].line, 14);
}

TEST(ScriptReader, SeedKeepsEveryBitOfTheDouble) {
  TempFolder folder;
  std::string path = folder.write("seed.txt", "vortanix-replay 1\nseed 43210.123456789012\n");
  CheckedScript script;
  ASSERT_TRUE(script.openFile(path)) << script.message();
  const ScriptSummary& summary = script.summary();
  EXPECT_EQ(summary.seed, 43210.123456789012);
  // Guards the test itself: the seed must have digits that a float would lose, or the comparison
  // above would prove nothing about precision.
  EXPECT_NE(summary.seed, double(float(summary.seed)));
}

TEST(ScriptReader, CannotReadMissingFileFolderOrPipe) {
  TempFolder folder;
  // A pipe is refused before it is opened (which would wait for a writer): a script is read
  // twice, and a pipe only once.
  ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
  const std::string paths[] = {folder.file("missing.txt"), folder.path().string(),
                               folder.file("pipe")};
  for (const std::string& path : paths) {
    CheckedScript script;
    EXPECT_FALSE(script.openFile(path));
    // Told apart from BAD_LINE: the path could not be read at all, so the message names it without
    // a line number.
    EXPECT_EQ(script.fault(), ScriptFault::CANNOT_READ);
    const std::string& error = script.message();
    EXPECT_EQ(error.rfind("cannot read script " + path + ": ", 0), 0u) << error;
  }
}

TEST(KeyNames, EveryNameMapsToItsKeyAndBack) {
  const char* names[] = {"esc", "enter", "space", "tab",  "backspace", "f1", "f2",  "f3",
                         "f4",  "f5",    "f6",    "f7",   "f8",        "f9", "f10", "f11",
                         "f12", "up",    "down",  "left", "right",     "a",  "Z",   "!"};
  for (const char* name : names) {
    KeyPress key;
    ASSERT_TRUE(keyFromName(name, key)) << name;
    // Room for the longest name in the list, backspace, with its closing zero: 10 of the 16 bytes.
    char back[16];
    ASSERT_TRUE(nameOfKey(key, back, sizeof back)) << name;
    EXPECT_STREQ(back, name);
  }
  KeyPress f10;
  keyFromName("f10", f10);
  // The code stands in the second byte, after the zero that marks a press of length 2.
  EXPECT_EQ(f10.text[1], 68);
  KeyPress ctrl;
  keyFromName("ctrl", ctrl);
  // ctrl gives a press of length 0, as shift does, so it is checked one way here and is not in the
  // round trip above.
  EXPECT_EQ(ctrl.length, 0);
}

TEST(KeyNames, PressesWithoutANameAreNotWritten) {
  // A # would start a comment when read back. The others are a byte above ASCII, a control byte
  // and a two-byte press whose code has no name.
  const KeyPress unnamed[] = {{{'#', 0}, 1}, {{char(200), 0}, 1}, {{1, 0}, 1}, {{0, 99}, 2}};
  TempFolder folder;
  ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open(folder.file("r.txt"), 1, error));
  for (const KeyPress& key : unnamed) {
    char name[16];
    EXPECT_FALSE(nameOfKey(key, name, sizeof name));
    // key returns false and adds nothing to the file. The recording stays usable, so close still
    // succeeds and leaves just the opening lines and the seed.
    EXPECT_FALSE(writer.key(key));
  }
  ASSERT_TRUE(writer.close(error));
  EXPECT_EQ(readFile(folder.file("r.txt")), RECORDED + "seed 1\n");
}

TEST(ReplayWriter, WritesMouseOnChangeAndFoldsFrames) {
  TempFolder folder;
  std::string path = folder.file("replay.txt");
  ReplayWriter writer;
  std::string error;
  const double seed = 43210.1;  // not exact in binary: %.17g shows every digit it needs
  ASSERT_TRUE(writer.open(path, seed, error)) << error;
  KeyPress esc;
  keyFromName("esc", esc);
  KeyPress shift;
  keyFromName("shift", shift);
  writer.key(shift);  // before any frame
  // No mouse line comes of this: the writer starts from 0, 0 with no button down, and only a
  // change from the last state is written. The two equal frames fold into "frames 2".
  writer.frame({0, 0, false, false});
  writer.frame({0, 0, false, false});
  writer.frame({320, 240, false, false});
  writer.frame({320, 240, true, false});
  writer.frame({320, 240, true, false});
  writer.frame({320, 240, true, false});
  // A key ends the run of equal frames. The three frames before it become "frames 3" and the one
  // after it "frames 1", with no new mouse line as the mouse has not changed.
  writer.key(esc);
  writer.frame({320, 240, true, false});
  writer.frame({-5, 7, true, true});
  // The wait takes a frame of its own, written on a separate line before the key. It is not folded
  // into the frame before it although the mouse is the same, so nine calls of frame give ten
  // frames in the file.
  writer.keyEndingWait(shift);
  writer.frame({-5, 7, true, true});
  // Nothing shows under the final name until the replay is closed.
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(writer.close(error)) << error;
  EXPECT_EQ(readFile(path), RECORDED +
                                "seed 43210.099999999999\n"
                                "key shift\n"
                                "frames 2\n"
                                "mouse 320 240\n"
                                "frames 1\n"
                                "mouse 320 240 left\n"
                                "frames 3\n"
                                "key esc\n"
                                "frames 1\n"
                                "mouse -5 7 left right\n"
                                "frames 1\n"
                                "frames 1 # the wait for a key\n"
                                "key shift\n"
                                "frames 1\n");

  // And it reads back as the same commands.
  std::vector<ScriptCommand> commands = readAll(path);
  // The made-by line is read but not handed out as a command, so the count starts at the seed and
  // the last frames line is number 13.
  ASSERT_EQ(commands.size(), 14u);
  // Seventeen significant digits are enough to bring a double back exactly, so the seeds can be
  // compared with ==.
  EXPECT_EQ(commands[0].seed, seed);
  EXPECT_EQ(commands[13].frames, 1);
  EXPECT_EQ(std::filesystem::directory_iterator(folder.path())->path(), path)
      << "no partial file is left beside the replay";
}

TEST(ReplayWriter, RefusesASeedThatCouldNotBeReadBack) {
  TempFolder folder;
  ReplayWriter writer;
  std::string error;
  // The reader refuses a seed that is not finite, so open has to refuse it too, or the recording
  // could never be played.
  EXPECT_FALSE(writer.open(folder.file("r.txt"), std::numeric_limits<double>::quiet_NaN(), error));
  EXPECT_NE(error.find("finite"), std::string::npos);
  // The folder does not exist, so the failure already shows in open, not at the first save or in
  // close.
  EXPECT_FALSE(writer.open(folder.file("missing/r.txt"), 1, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// Messages that say what happened, not what the words of the line might suggest.
TEST(ReplayWriter, SavesWholeLinesAsItGoesAndKeepsThemWhenTheDiskFills) {
  TempFolder folder;
  SmallDisk disk(folder.file("disk"));
  std::string path = folder.file("r.replay");
  ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open(path, 7, error)) << error;
  writer.saveIfDue(0.0);
  writer.frame({1, 2, false, false});
  writer.frame({1, 2, false, false});
  writer.saveIfDue(0.1);  // not yet due
  writer.frame({1, 2, false, false});
  // Due by now: the call at 0.1 came too soon after the one at 0.0, this one does not.
  writer.saveIfDue(0.6);
  writer.frame({3, 4, true, false});
  // What a crash now would leave: a valid replay of all but the last frame.
  std::vector<std::string> parts = partialFiles(folder.path());
  ASSERT_EQ(parts.size(), 1u);
  // The three equal frames are on disk as one line. The new mouse state and its frame are still
  // pending, and close adds them.
  EXPECT_EQ(readFile(folder.file(parts[0])), RECORDED + "seed 7\nmouse 1 2\nframes 3\n");
  ASSERT_TRUE(writer.close(error)) << error;
  EXPECT_EQ(readFile(path), RECORDED + "seed 7\nmouse 1 2\nframes 3\nmouse 3 4 left\nframes 1\n");

  // The skip stands here so that the part above, which needs no small disk, runs on every machine.
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  disk.fill(5000);
  ReplayWriter full;
  ASSERT_TRUE(full.open(disk.file("r.replay"), 7, error)) << error;
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 2000; ++frame) {
    // Another x each time keeps the frames from folding. From the second frame on, each adds a
    // mouse line and a frames line, at least 19 bytes, so 2000 of them come to some 38,000 bytes
    // or more.
    full.frame({int16_t(frame), 0, false, false});
    full.saveIfDue(frame * 0.5);
  }
  std::string reported = testing::internal::GetCapturedStderr();
  // The failure is kept in the writer, and the calls of frame and saveIfDue that follow do no harm
  // and print nothing more.
  EXPECT_TRUE(full.failed());
  // Reported once, as it happened.
  EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
  EXPECT_NE(reported.find("No space left on device; the play goes on unrecorded"),
            std::string::npos)
      << reported;
  EXPECT_FALSE(full.close(error));
  // close returns false but leaves error empty, because the fault was printed when it happened. A
  // caller must not take the empty text for success.
  EXPECT_EQ(error, "");
  // The partial file keeps the lines saved whole: it plays back.
  parts = partialFiles(disk.file(""));
  ASSERT_EQ(parts.size(), 1u);
  CheckedScript saved;
  // A line cut off in the middle would be refused by the check, so opening the partial file shows
  // that it ends with a whole line.
  EXPECT_TRUE(saved.openFile(disk.file(parts[0]))) << saved.message() << "\n"
                                                   << readFile(disk.file(parts[0])).substr(0, 200);
  EXPECT_GT(saved.summary().frames, 0);
}

// The tests above say what a message must contain; this one says what it must not. 1e-400 is a
// finite number that underflows, so "finite" would mislead. With a stray carriage return the
// number is good, so the message may neither quote it nor call it no number.
TEST(ScriptReader, BlamesTheRealFaultOfASeedLine) {
  struct Case {
    std::string text;
    const char* notSaid;
  };
  const Case cases[] = {
      {"vortanix-replay 1\nseed 1e-400\n", "finite"},
      {"vortanix-replay 1\nseed -2.5e-999\n", "finite"},
      {"vortanix-replay 1\nseed 1\r\r\n", "'1"},
      {"vortanix-replay 1\nseed 1\rframes 2\n", "not a number"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    CheckedScript script;
    EXPECT_FALSE(script.openFile(folder.write("seed.txt", c.text)));
    EXPECT_EQ(script.message().find(c.notSaid), std::string::npos) << script.message();
  }
}

// An over-long line is refused as soon as it passes the limit: the rest of it is never read,
// so a line of many gigabytes (here a sparse file of 20 GB) fails at once.
TEST(ScriptReader, StopsReadingAnOverLongLineAtItsLimit) {
  TempFolder folder;
  std::string path = folder.write("huge.txt", HEADER);
  std::filesystem::resize_file(path, 20ull << 30);
  CheckedScript script;
  EXPECT_FALSE(script.openFile(path));
  EXPECT_EQ(script.message(), path + ":3: line longer than 4096 bytes");
}

TEST(ScriptReader, ReadsTextInMemoryAsAFile) {
  const std::string text = HEADER + "mouse 1 2 left\nframes 3\nkey esc";
  CheckedScript script;
  ASSERT_TRUE(script.openText("mem", text)) << script.message();
  EXPECT_EQ(script.summary().frames, 3);
  ScriptCommand command;
  int commands = 0;
  // Opening has already read the text once for the summary, yet next starts again at the seed:
  // seed, mouse, frames and key make 4. The last line needs no newline.
  while (script.next(command))
    ++commands;
  EXPECT_EQ(commands, 4);
  EXPECT_TRUE(script.finish());

  CheckedScript bad;
  EXPECT_FALSE(bad.openText("mem", HEADER + "frames x\n"));
  EXPECT_EQ(bad.message(), "mem:3: frame count 'x' is not a whole number");
}

// A script that is not the file that was checked by the time it is played is refused as
// changed: grown, shrunk (at a line boundary too), rewritten in place or replaced, whether the
// change is met while reading or only at the end of the run.
TEST(CheckedScript, RefusesAScriptThatChangesDuringTheRun) {
  const std::string script = HEADER + "mouse 5 5\nframes 10\nkey a\nframes 20\n";
  struct Change {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything and get the path and
    // folder passed in.
    void (*change)(const std::string& path, const TempFolder& folder);
    bool readToEnd;  // false: the run ends before the reader meets the end
  };
  const Change changes[] = {
      {"grown at a line boundary",
       [](const std::string& path, const TempFolder&) {
         // 500000 frames serve as a mark: the checked script has no such line, so the loop below
         // can tell if an added one is handed out.
         std::ofstream(path, std::ios::app) << "mouse 1 1\nframes 500000\n";
       },
       true},
      {"grown inside the last line",
       [](const std::string& path, const TempFolder&) {
         std::ofstream(path, std::ios::app) << "0";
       },
       true},
      {"shrunk at a line boundary",
       [](const std::string& path, const TempFolder&) {
         // The last line, "frames 20" with its newline, is 10 bytes. What is left is a valid
         // script, so nothing but the change can be at fault.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) - 10);
       },
       true},
      {"rewritten in place",
       [](const std::string& path, const TempFolder&) {
         std::string text = readFile(path);
         text.replace(text.find("key a"), 5, "key b");
         // Opening with in as well keeps the file from being emptied first, so the bytes are
         // overwritten in the same file. The new text has the same length, which leaves the size
         // no clue.
         std::ofstream(path, std::ios::binary | std::ios::in) << text;
       },
       false},
      {"replaced",
       [](const std::string& path, const TempFolder& folder) {
         std::string other = folder.write("other.txt", readFile(path));
         // The new file has the same bytes under the same name. It is still refused, so comparing
         // the contents alone would not be enough.
         std::filesystem::rename(other, path);
       },
       true},
  };
  TempFolder folder;
  for (const Change& c : changes) {
    std::string path = folder.write("run.txt", script);
    CheckedScript run;
    ASSERT_TRUE(run.openFile(path)) << run.message();
    ScriptCommand command;
    // The change has to come after openFile, which makes the check, and after the first command,
    // so that it falls within the run.
    ASSERT_TRUE(run.next(command));  // the seed: the run has begun
    c.change(path, folder);
    if (c.readToEnd) {
      while (run.next(command))
        EXPECT_NE(command.frames, 500000) << c.what << ": played a line the check never saw";
    }
    // finish has to be called even when the run stops early. In the case rewritten in place
    // nothing more is read after the change, so this call is where it comes to light.
    EXPECT_FALSE(run.finish()) << c.what;
    EXPECT_EQ(run.fault(), ScriptFault::CHANGED) << c.what;
    EXPECT_EQ(run.message().rfind("script " + path + " changed while it was being played", 0), 0u)
        << c.what << ": " << run.message();
  }

  // Unchanged, the same run ends well.
  std::string path = folder.write("run.txt", script);
  CheckedScript run;
  ASSERT_TRUE(run.openFile(path));
  ScriptCommand command;
  while (run.next(command)) {
  }
  EXPECT_TRUE(run.finish()) << run.message();
}

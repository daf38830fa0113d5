/*
 * Runs parseOptions on made-up command lines and checks the Options it fills, the ParseOutcome it
 * returns and the text it prints. The tests call it through parse, which supplies the program
 * name. A good line sets run; a refused one clears it, with exit code 2 and a message on stderr,
 * while help clears it with exit code 0 and prints to stdout. Tests that look at printed text
 * start the capture before the call and collect it straight after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line/options.h"

namespace {

// The program name goes in before any pointer is taken, because inserting at the front moves the
// strings and would leave earlier c_str() pointers dangling. The pointers stay good through the
// call since the vector is this function's own copy. No null pointer follows the last argument, so
// parseOptions has to go by the count.
ParseOutcome parse(std::vector<std::string> arguments, Options& options) {
  arguments.insert(arguments.begin(), "vortanix");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

}  // namespace

TEST(Options, WindowPlayTakesEveryCommonOption) {
  Options options;
  // The edges of the number rules: 0 is allowed for --fps, a negative fraction is allowed as a
  // seed, and the leading zero of 040 must not turn 40 into 32.
  ParseOutcome outcome = parse({"--record", "r.txt", "--fps", "0", "--scale", "3", "--fullscreen",
                                "--mute", "--seed", "-0.5", "--volume", "040"},
                               options);
  ASSERT_TRUE(outcome.run);
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.recordPath, "r.txt");
  EXPECT_EQ(options.fps, 0);
  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_TRUE(options.mute);
  EXPECT_EQ(options.volume, 40);  // decimal, never octal
  EXPECT_TRUE(options.given.volume);
  ASSERT_TRUE(options.seed.has_value());
  EXPECT_EQ(*options.seed, -0.5);
}

TEST(Options, DefaultsAndHeadlessOutputs) {
  Options options;
  // With no arguments the run is still accepted, and the seed stays unset instead of getting a
  // default number. A caller has to test seed before reading it.
  ASSERT_TRUE(parse({}, options).run);
  EXPECT_EQ(options.fps, DEFAULT_FPS);
  EXPECT_EQ(options.volume, 100);
  EXPECT_TRUE(options.startCard);
  EXPECT_FALSE(options.seed.has_value());

  // The same Options object goes through each call in this test. A call must not count what an
  // earlier one gave: --replay returns below without being a repeat, and --verify is accepted
  // although --state, which clashes with it, was given here.
  ASSERT_TRUE(parse({"--headless", "--replay", "s.txt", "--screenshot", "p.png", "--trace",
                     "t.jsonl", "--state", "s.json", "--no-mouse-driver", "--seed",
                     "43210.123456789012", "--fps", "010"},
                    options)
                  .run);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.replayPath, "s.txt");
  EXPECT_EQ(options.screenshotPath, "p.png");
  EXPECT_EQ(options.tracePath, "t.jsonl");
  EXPECT_EQ(options.statePath, "s.json");
  EXPECT_TRUE(options.noMouseDriver);
  EXPECT_EQ(*options.seed, 43210.123456789012);  // read as a double, every digit kept
  EXPECT_EQ(options.fps, 10);                    // decimal, never octal

  // Recording is allowed while replaying without a window, so --record belongs to both kinds of
  // run.
  ASSERT_TRUE(
      parse({"--headless", "--replay", "in.replay", "--record", "out.replay"}, options).run);
  EXPECT_EQ(options.recordPath, "out.replay");
  ASSERT_TRUE(parse({"--verify", "v.replay", "--json"}, options).run);
  EXPECT_EQ(options.verifyPath, "v.replay");
  EXPECT_TRUE(options.json);
  // --verify turns headless on by itself; the command line above does not name --headless.
  EXPECT_TRUE(options.headless);
}

// Every refused command line: exit 2, one line saying what is wrong, then the pointer to --help.
TEST(Options, BadCommandLinesSayWhatIsWrong) {
  // One refused command line. The message is only the middle of the output: the loop adds the
  // program name before it and the pointer to --help after it.
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Limits are tried from outside: 101 for a top of 100, 17 for a top of 16. A value is missing
  // when the next argument is an option, so -h is not taken as a seed, but -inf is. In the
  // expected texts a doubled backslash is one printed backslash, so the escape byte comes out as
  // the four characters \x1b. The last input is split into two literals because the hex escape
  // \x9b would otherwise swallow the 2 that follows it.
  const Case cases[] = {
      {{"--fps", "0x10"}, "--fps: expected a whole number from 0 to 1000, not '0x10'"},
      {{"--fps", "1e2"}, "--fps: expected a whole number from 0 to 1000, not '1e2'"},
      {{"--fps", "2.5"}, "--fps: expected a whole number from 0 to 1000, not '2.5'"},
      {{"--volume", "101"}, "--volume: expected a whole number from 0 to 100, not '101'"},
      {{"--volume", "-5"}, "--volume: expected a whole number from 0 to 100, not '-5'"},
      {{"--scale", "17"}, "--scale: expected a whole number from 1 to 16, not '17'"},
      {{"--seed", ""}, "--seed: '' is not a number"},
      {{"--seed", "1e999"}, "--seed: '1e999' is not a finite double (past the largest double)"},
      {{"--seed", "0x1p3"}, "--seed: '0x1p3' is not a number"},
      // The script reader's words for a seed too close to zero.
      {{"--seed", "1e-400"},
       "--seed: '1e-400' is too small to be held in a double (it underflows to zero)"},
      {{"--fps"}, "--fps needs a value (--fps N)"},
      // The value forgotten before the next option.
      {{"--fps", "--seed", "5"}, "--fps needs a value (--fps N) before --seed"},
      {{"--seed", "--state", "x.json"}, "--seed needs a value (--seed S) before --state"},
      {{"--replay", "--headless"}, "--replay needs a value (--replay FILE) before --headless"},
      {{"--record", "--mute"}, "--record needs a value (--record FILE) before --mute"},
      {{"--seed", "-h"}, "--seed needs a value (--seed S) before -h"},
      // A value that starts with a dash is still a value.
      {{"--seed", "-inf"}, "--seed: '-inf' is not a finite double"},
      {{"--fps="}, "--fps needs a value (--fps N)"},
      {{"--mute", "--replay"}, "--replay needs a value (--replay FILE)"},
      {{"--fps", "30", "--fps", "40"}, "--fps is given more than once"},
      {{"--record", "a", "--fps", "3", "--record=b"}, "--record is given more than once"},
      {{"--fsp", "35"}, "unknown option --fsp (did you mean --fps?)"},
      {{"-fps", "35"}, "unknown option -fps (did you mean --fps?)"},
      {{"--full"}, "unknown option --full (did you mean --fullscreen?)"},
      {{"--screnshot", "a.png"}, "unknown option --screnshot (did you mean --screenshot?)"},
      {{"--colour", "3"}, "unknown option --colour"},
      {{"-x"}, "unknown option -x"},
      {{"---"}, "unknown option ---"},
      {{"--=5"}, "unknown option --"},
      {{"--mute=loud"}, "--mute takes no value"},
      {{"extra"}, "unexpected argument 'extra' (the options start with --)"},
      {{"--fps", "30", "35"}, "unexpected argument '35' (the options start with --)"},
      {{"--", "-5"}, "unexpected argument '-5' (the options start with --)"},
      {{"--headless"}, "--headless needs --replay FILE (the input script to run)"},
      {{"--verify", "s", "--json", "--state", "s.json"}, "--state does not go with --verify"},
      {{"--verify", "s", "--scaling", "nearest"}, "--scaling does not go with --verify"},
      {{"--replay", "s", "--json"}, "--json goes only with --verify"},
      {{"--trace", "t.jsonl"}, "--trace goes only with --headless"},
      {{"--scaling", "smooth"}, "--scaling: expected sharp, integer or nearest, not 'smooth'"},
      {{"--scaling"}, "--scaling needs a value (--scaling MODE)"},
      {{"--scaling", "sharp", "--scaling", "integer"}, "--scaling is given more than once"},
      {{"--no-auto-pause=soon"}, "--no-auto-pause takes no value"},
      {{"--no-autopause"}, "unknown option --no-autopause (did you mean --no-auto-pause?)"},
      {{"--config", ""}, "--config: an empty file name"},
      {{"--confg", "s.ini"}, "unknown option --confg (did you mean --config?)"},
      {{"--headless", "--replay", "s", "--config", "s.ini"},
       "--config goes with play in a window, not with --headless"},
      {{"--headless", "--replay", "s", "--scaling", "nearest"},
       "--scaling goes with play in a window, not with --headless"},
      {{"--headless", "--replay", "s", "--no-auto-pause"},
       "--no-auto-pause goes with play in a window, not with --headless"},
      {{"--headless", "--replay", "s", "--no-pad"},
       "--no-pad goes with play in a window, not with --headless"},
      // A screenshot is a PNG, whatever the name says.
      {{"--headless", "--replay", "s", "--screenshot", "out.jpg"},
       "--screenshot writes PNG, not JPEG: name the file 'out.png', not 'out.jpg'"},
      {{"--headless", "--replay", "s", "--screenshot", "shots/Out.JPEG"},
       "--screenshot writes PNG, not JPEG: name the file 'shots/Out.png', not 'shots/Out.JPEG'"},
      {{"--headless", "--replay", "s", "--screenshot", "a.gif"},
       "--screenshot writes PNG, not GIF: name the file 'a.png', not 'a.gif'"},
      {{"--headless", "--replay", "s", "--screenshot", "a.Bmp"},
       "--screenshot writes PNG, not BMP: name the file 'a.png', not 'a.Bmp'"},
      {{"--headless", "--replay", "s", "--screenshot", "a.webp"},
       "--screenshot writes PNG, not WebP: name the file 'a.png', not 'a.webp'"},
      // What the command line echoes is shown with its control bytes and broken UTF-8
      // escaped; UTF-8 letters stay as they are.
      {{"--bogus\x1b[31m"}, "unknown option --bogus\\x1b[31m"},
      {{"--seed", "\x1b[31m"}, "--seed: '\\x1b[31m' is not a number"},
      {{"--fps", "\xff"}, "--fps: expected a whole number from 0 to 1000, not '\\xff'"},
      {{"sp\xc3\xa9l\x07"}, "unexpected argument 'sp\xc3\xa9l\\x07' (the options start with --)"},
      {{"--scaling",
        "\xc2\x9b"
        "2J"},
       "--scaling: expected sharp, integer or nearest, not '\\xc2\\x9b2J'"},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so nothing set by one refused line can reach the next.
    Options options;
    testing::internal::CaptureStderr();
    ParseOutcome outcome = parse(c.arguments, options);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.run) << c.message;
    EXPECT_EQ(outcome.exitCode, 2) << c.message;
    // The whole output is compared, not searched, so a second complaint about the same command
    // line would fail the case. For --fps --seed 5 only the missing value may be reported.
    EXPECT_EQ(printed, "vortanix: " + c.message + "\nRun 'vortanix --help' for the options.\n");
  }
}

// The window's own options, and which options the command line gave (those win over the
// settings file).
TEST(Options, WindowOptionsAndWhatWasGiven) {
  Options options;
  ASSERT_TRUE(parse({}, options).run);
  EXPECT_EQ(options.scaling, PictureScaling::SHARP);
  EXPECT_TRUE(options.autoPause);
  EXPECT_TRUE(options.pad);
  EXPECT_TRUE(options.configPath.empty());
  // The given flags tell an option that was named from one that merely holds its default. With no
  // arguments none of these six may be set.
  EXPECT_FALSE(options.given.fps || options.given.scale || options.given.fullscreen ||
               options.given.mute || options.given.autoPause || options.given.scaling);

  ASSERT_TRUE(parse({"--scaling", "integer", "--no-auto-pause", "--config", "my.ini", "--fps", "70",
                     "--mute"},
                    options)
                  .run);
  EXPECT_EQ(options.scaling, PictureScaling::INTEGER);
  // given.autoPause records that --no-auto-pause was named, not that pausing is on: here the
  // setting is false and its given flag true.
  EXPECT_FALSE(options.autoPause);
  EXPECT_EQ(options.configPath, "my.ini");
  EXPECT_TRUE(options.given.fps);  // given, even at its default value
  EXPECT_TRUE(options.given.mute && options.given.autoPause && options.given.scaling);
  EXPECT_FALSE(options.given.scale || options.given.fullscreen);

  // The value may also be joined to the name with an equals sign. --scaling was given in the call
  // before too, and that must not make this one a repeat.
  ASSERT_TRUE(parse({"--scaling=nearest"}, options).run);
  EXPECT_EQ(options.scaling, PictureScaling::NEAREST);

  ASSERT_TRUE(parse({"--no-pad"}, options).run);
  EXPECT_FALSE(options.pad);
}

TEST(Options, HelpIsGroupedAndWinsOverFaults) {
  Options options;
  testing::internal::CaptureStdout();
  // --bogus alone would be refused with exit code 2. Next to --help it must not matter, so the
  // exit code is 0 and the text goes to stdout.
  ParseOutcome outcome = parse({"--help", "--bogus"}, options);
  std::string help = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(outcome.run);
  EXPECT_EQ(outcome.exitCode, 0);
  // Each search text runs over the line break, which ties a heading to the option that has to come
  // first below it. A heading followed by another option is not found.
  size_t any = help.find("Options for any run:\n  --fps N");
  size_t window = help.find("Options for play in a window only:\n  --scaling MODE");
  size_t headless = help.find("Options for headless runs only:\n  --screenshot PNG");
  // find answers npos, the largest size_t, for a text that is absent. A missing heading would then
  // pass as the later one in EXPECT_LT, so each of the three headings is also asserted to be
  // there.
  ASSERT_NE(window, std::string::npos) << help;
  EXPECT_LT(any, window);
  EXPECT_LT(window, headless);
  ASSERT_NE(any, std::string::npos) << help;
  ASSERT_NE(headless, std::string::npos) << help;
  EXPECT_LT(any, headless);
  EXPECT_LT(any, help.find("--version"));
  EXPECT_LT(headless, help.find("--no-mouse-driver"));
}

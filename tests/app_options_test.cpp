/*
 * Feeds command lines to parseOptions and checks both the outcome and the Options it fills. Each
 * test goes through parse(), which builds the argument array a main function would receive. Good
 * lines must set run and store their values, while bad ones must clear run and give exit code 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

ParseOutcome parse(std::vector<std::string> arguments, Options& options) {
  arguments.insert(arguments.begin(), "vortanix");
  std::vector<const char*> argv;
  // The pointers lead into the strings of arguments, which lives until parse() returns. Looping by
  // value instead of by reference would leave them dangling.
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

}  // namespace

TEST(Options, WindowPlayTakesEveryCommonOption) {
  Options options;
  ParseOutcome outcome = parse({"--record", "r.txt", "--fps", "0", "--scale", "3", "--fullscreen",
                                "--mute", "--seed", "-0.5"},
                               options);
  ASSERT_TRUE(outcome.run);
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.recordPath, "r.txt");
  EXPECT_EQ(options.fps, 0);
  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_TRUE(options.mute);
  ASSERT_TRUE(options.seed.has_value());
  EXPECT_EQ(*options.seed, -0.5);
}

TEST(Options, DefaultsAndHeadlessOutputs) {
  Options options;
  ASSERT_TRUE(parse({}, options).run);
  EXPECT_EQ(options.fps, DEFAULT_FPS);
  EXPECT_FALSE(options.seed.has_value());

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
}

TEST(Options, BadValuesStopWithExitTwo) {
  // The fps values are not plain decimal whole numbers, 1e999 overflows a double, and 0x1p3 is a
  // hexadecimal 8 that strtod would accept. The last two are an option without its value and a
  // word that belongs to no option.
  const std::vector<std::string> cases[] = {
      {"--fps", "0x10"},   {"--fps", "1e2"},    {"--fps", "2.5"}, {"--scale", "17"}, {"--seed", ""},
      {"--seed", "1e999"}, {"--seed", "0x1p3"}, {"--replay"},     {"extra"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    Options options;
    ParseOutcome outcome = parse(arguments, options);
    EXPECT_FALSE(outcome.run) << arguments[0];
    EXPECT_EQ(outcome.exitCode, 2) << arguments[0];
  }
}

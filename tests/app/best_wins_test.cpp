// The best wins: their order (fewer frames, then fewer shield hits, then the older first), the
// ten kept, the list's text read back as written, wrong lines named and kept; the store's
// folder, the recording beside the list, and a list that cannot be read left untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/best_wins/best_wins.h"
#include "app/best_wins/best_wins_store.h"
#include "app/command_line/options.h"
#include "app_temp_files.h"
#include "folder_lock_waiters.h"
#include "plain_user.h"

namespace {

// Each entry gets the same date, so when frames and shield hits tie, only the order of entering is
// left to decide the place.
BestWin win(int64_t frames, int16_t shieldHits, const std::string& file = "a.replay") {
  BestWin made;
  made.frames = frames;
  made.shieldHits = shieldHits;
  made.date = "2026-12-25T20:40:12+0100";
  made.file = file;
  return made;
}

// The names stand in table order, so one comparison of the result checks both which wins are there
// and how they are ranked.
std::vector<std::string> files(const BestWins& table) {
  std::vector<std::string> names;
  for (const BestWin& entry : table.wins())
    names.push_back(entry.file);
  return names;
}

// The recording's text is held in a static string, so it is still there after the return, even if
// the round only refers to it. The next call overwrites it: use each round before making another,
// and do not call this from two threads at once.
WonRound round(int64_t frames, int16_t shieldHits, const std::string& recording) {
  static std::string kept;
  kept = recording;
  WonRound won;
  won.frames = frames;
  won.shieldHits = shieldHits;
  // The time grows with the frames, so of two rounds the slower also counts as won later; rounds
  // of equal frames share a second.
  won.when = 1798000000 + frames;  // a second of its own for each
  won.recording = kept;
  return won;
}

}  // namespace

TEST(BestWins, FewerFramesFirstThenFewerShieldHitsThenTheOlder) {
  BestWins table;
  EXPECT_EQ(table.enter(win(500, 3, "a.replay")), 1u);
  EXPECT_EQ(table.enter(win(400, 9, "b.replay")), 1u);
  // c ties a on 500 frames but has 1 shield hit against 3, so it goes in between: b first with
  // 400, c second, a pushed to third.
  EXPECT_EQ(table.enter(win(500, 1, "c.replay")), 2u);
  EXPECT_EQ(table.enter(win(500, 3, "d.replay")), 4u);  // a tie in both: after the older
  EXPECT_EQ(table.enter(win(600, 0, "e.replay")), 5u);
  EXPECT_EQ(files(table),
            (std::vector<std::string>{"b.replay", "c.replay", "a.replay", "d.replay", "e.replay"}));
}

TEST(BestWins, KeepsTenAndDropsTheSlowest) {
  BestWins table;
  // Each win is 10 frames slower than the one before, so it joins at the end: 1000 frames takes
  // rank 1 and 1090 frames rank 10.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(table.enter(win(1000 + 10 * i, 0, std::to_string(i) + ".replay")), size_t(i) + 1);
  EXPECT_EQ(table.rankFor(1090, 0), 0u);  // equal to the tenth: it stays, the new one is out
  // Rank 0 means no place in the table; real ranks count from 1.
  EXPECT_EQ(table.enter(win(2000, 0)), 0u);
  EXPECT_EQ(table.wins().size(), 10u);
  // One frame fewer than the tenth's 1090 is enough, although this win has 5 shield hits and the
  // tenth none: hits count only between equal frames. 9.replay drops out.
  EXPECT_EQ(table.enter(win(1089, 5, "new.replay")), 10u);
  EXPECT_EQ(table.wins().back().file, "new.replay");
  EXPECT_EQ(table.enter(win(1, 39, "first.replay")), 1u);
  ASSERT_EQ(table.wins().size(), 10u);
  EXPECT_EQ(table.wins().front().file, "first.replay");
  // The new first win moves the others down one, which pushes out new.replay (1089) and leaves
  // 8.replay (1080) as the tenth.
  EXPECT_EQ(table.wins().back().file, "8.replay");
}

TEST(BestWinsText, ReadsBackAsWritten) {
  BestWins table;
  // The slower win is entered first, so the expected text also shows that lines are written in
  // rank order, not in the order of entering.
  table.enter(win(700, 2, "win-1.replay"));
  table.enter(win(650, 7, "win-2.replay"));
  std::string text = formatBestWinsText(table, {});
  EXPECT_EQ(text,
            "vortanix-best-wins 1\n"
            "win 650 7 2026-12-25T20:40:12+0100 win-2.replay\n"
            "win 700 2 2026-12-25T20:40:12+0100 win-1.replay\n");
  BestWinsText read = readBestWinsText(text);
  EXPECT_EQ(read.faults, 0u);
  EXPECT_EQ(files(read.table), files(table));
  // Writing what was just read must give the same bytes, or a list would change a little each time
  // a win is kept.
  EXPECT_EQ(formatBestWinsText(read.table, read.otherLines), text);
}

TEST(BestWinsText, WrongLinesAreNamedAndKeptTheRestRead) {
  struct Case {
    const char* line;
    const char* fault;
  };
  const Case cases[] = {
      {"win 0 1 d a.replay", "the frames are not a count above 0"},
      {"win 12x 1 d a.replay", "the frames are not a count above 0"},
      {"win 100 40 d a.replay", "the shield hits are not 0 to 39"},
      {"win 100 -1 d a.replay", "the shield hits are not 0 to 39"},
      {"win 100 1 d ../a.replay", "the recording is not a name ending in .replay"},
      {"win 100 1 d a.txt", "the recording is not a name ending in .replay"},
      {"win 100 1", "no date"},
      {"win 100 1 d a.replay extra", "more than five fields"},
      {"lose 100 1 d a.replay", "expected 'win FRAMES SHIELD-HITS DATE FILE'"},
  };
  for (const Case& c : cases) {
    // The tested line is the fourth, after the header, a comment and a good win, hence the "4: "
    // in the fault. A good win follows it, to show that reading goes on past the fault.
    std::string text = std::string("vortanix-best-wins 1\n# mine\nwin 300 1 d x.replay\n") +
                       c.line + "\nwin 200 1 d y.replay\n";
    BestWinsText read = readBestWinsText(text);
    EXPECT_EQ(read.fault, std::string("4: ") + c.fault) << c.line;
    EXPECT_EQ(read.faults, 1u);
    EXPECT_EQ(files(read.table), (std::vector<std::string>{"y.replay", "x.replay"})) << c.line;
    // The comment line is kept like the wrong one but is not a fault: two other lines, one fault.
    EXPECT_EQ(read.otherLines, (std::vector<std::string>{"# mine", c.line}));
  }
  // Without the header the first line itself is the fault, and it is still kept among the other
  // lines.
  BestWinsText notAList = readBestWinsText("settings = 1\n");
  EXPECT_EQ(notAList.fault, "1: expected 'vortanix-best-wins 1'");
  EXPECT_EQ(notAList.otherLines, std::vector<std::string>{"settings = 1"});
}

TEST(BestWinsStore, TheFolderFollowsTheDataHome) {
  EXPECT_EQ(bestWinsFolder("/data", "/home/p"), "/data/vortanix");
  // A relative data home is passed over as if it were unset, as the XDG base directory rules ask,
  // so the list does not depend on the current folder.
  EXPECT_EQ(bestWinsFolder("relative", "/home/p"), "/home/p/.local/share/vortanix");
  EXPECT_EQ(bestWinsFolder(nullptr, "/home/p"), "/home/p/.local/share/vortanix");
  EXPECT_EQ(bestWinsFolder(nullptr, ""), "");
}

TEST(BestWinsStore, AWinIsKeptWithItsRecordingAndListed) {
  TempFolder home;
  // Neither share nor vortanix exists yet; keeping the first win has to make both levels.
  std::string folder = home.file("share/vortanix");
  std::string error;
  EXPECT_EQ(keepBestWin(folder, round(900, 4, "slow\n"), error), 1);
  EXPECT_EQ(error, "");
  // 800 frames beat 900, so this win takes rank 1 as well and moves the earlier one to second.
  EXPECT_EQ(keepBestWin(folder, round(800, 2, "fast\n"), error), 1);
  BestWinsList list = loadBestWins(folder);
  ASSERT_TRUE(list.problem.empty()) << list.problem;
  const auto& wins = list.text.table.wins();
  ASSERT_EQ(wins.size(), 2u);
  EXPECT_EQ(wins[0].frames, 800);
  EXPECT_EQ(wins[0].shieldHits, 2);
  EXPECT_EQ(readFile(folder + "/" + wins[0].file), "fast\n");
  EXPECT_EQ(readFile(folder + "/" + wins[1].file), "slow\n");
  // Two wins must not share a file name, or the second recording would replace the first.
  EXPECT_NE(wins[0].file, wins[1].file);
  EXPECT_TRUE(partialFiles(folder).empty());

  std::FILE* out = std::tmpfile();
  EXPECT_EQ(listBestWins(folder, out), 0);
  // The listing left the file position at the end; reading has to start again from the top.
  std::rewind(out);
  char line[512];
  std::vector<std::string> lines;
  while (std::fgets(line, sizeof line, out))
    lines.push_back(line);
  std::fclose(out);
  // A heading and one line for each of the two wins.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("rank"), std::string::npos);
  // The second column is the time in seconds at 70 frames a second: 800 / 70 = 11.43.
  EXPECT_NE(lines[1].find("   800     11.43            2  " + folder + "/" + wins[0].file),
            std::string::npos)
      << lines[1];
}

TEST(BestWinsStore, ASlowWinWritesNothing) {
  TempFolder home;
  std::string error;
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(keepBestWin(home.file("w"), round(100 + i, 0, "r\n"), error), i + 1);
  std::string before = readFile(home.file("w/best-wins.txt"));
  // 0 says that the round was too slow for a place; a win that could not be kept gives -1 instead.
  EXPECT_EQ(keepBestWin(home.file("w"), round(500, 0, "r\n"), error), 0);
  EXPECT_EQ(readFile(home.file("w/best-wins.txt")), before);
  size_t recordings = 0;
  // The comparison adds 1 for each recording and 0 for the list. An eleventh would mean that the
  // slow round's recording was written although no line names it.
  for (auto& entry : std::filesystem::directory_iterator(home.path() / "w"))
    recordings += entry.path().extension() == ".replay";
  EXPECT_EQ(recordings, 10u);
}

TEST(BestWinsStore, AWrongLineIsNamedAndKeptAndTheWinsStay) {
  TempFolder home;
  std::string list =
      home.write("best-wins.txt", "vortanix-best-wins 1\nwin 300 1 d x.replay\nstray\n");
  std::string error;
  // The win is kept at rank 1 and the error text is filled all the same, so a caller cannot take a
  // non-empty text for a failure; the rank tells.
  EXPECT_EQ(keepBestWin(home.path().string(), round(200, 0, "r\n"), error), 1);
  EXPECT_EQ(error, list +
                       ":3: expected 'win FRAMES SHIELD-HITS DATE FILE'; wrong lines are kept "
                       "as they are");
  BestWinsText read = readBestWinsText(readFile(list));
  EXPECT_EQ(read.table.wins().size(), 2u);
  EXPECT_EQ(read.table.wins()[1].file, "x.replay");
  EXPECT_EQ(read.otherLines, std::vector<std::string>{"stray"});
}

TEST(BestWinsStore, AListThatCannotBeReadIsLeftAsItIs) {
  TempFolder home;
  std::string list = home.write("best-wins.txt", "vortanix-best-wins 1\nwin 300 1 d x.replay\n");
  ::chmod(list.c_str(), 0);
  // Permission bits do not hold back the superuser, so the call goes through asPlainUser, or a
  // test run as root would read the list anyway. Rank and message come back joined in one string.
  std::string outcome = asPlainUser(home.path(), [&home] {
    std::string error;
    int rank = keepBestWin(home.path().string(), round(200, 0, "r\n"), error);
    return std::to_string(rank) + " " + error;
  });
  EXPECT_EQ(outcome, "-1 " + list + ": cannot read it: Permission denied; this win is not kept");
  ::chmod(list.c_str(), 0600);
  EXPECT_EQ(readFile(list), "vortanix-best-wins 1\nwin 300 1 d x.replay\n");
}

TEST(BestWinsStore, AFolderInsteadOfTheListIsNamedAndNothingIsWritten) {
  TempFolder home;
  std::filesystem::create_directory(home.path() / "best-wins.txt");
  std::string error;
  EXPECT_EQ(keepBestWin(home.path().string(), round(200, 0, "r\n"), error), -1);
  EXPECT_EQ(error, home.file("best-wins.txt") +
                       ": cannot read it: not a plain file; this win is "
                       "not kept");
  std::FILE* out = std::tmpfile();
  // The listing fails with 1 here, where a readable list gives 0.
  EXPECT_EQ(listBestWins(home.path().string(), out), 1);
  std::fclose(out);
}

// Two games win at once: the second waits while the first (the test, holding the folder's lock)
// reads the list and writes it back with its win; then the second enters its own beside it.
TEST(BestWinsStore, TwoWinsAtOnceAreBothKept) {
  if (!locksListed()) GTEST_SKIP() << "no /proc/locks to see the second game wait";
  TempFolder home;
  std::string folder = home.file("w");
  std::filesystem::create_directory(folder);
  HeldFolderLock first(folder);
  ASSERT_TRUE(first.held());
  // Atomic because the second thread sets it while this one may be looking at it. The rank and the
  // error are plain, as they are read only after the join.
  std::atomic<bool> done{false};
  std::string error;
  int rank = 0;
  std::thread second([&] {
    rank = keepBestWin(folder, round(800, 0, "second\n"), error);
    done = true;
  });
  first.awaitWaiterOr(done);
  // The first game's win, written as the list it read (empty) with its win in it.
  home.write("w/first.replay", "first\n");
  // Written straight to the disk while the lock is held, as the first game would. Had the second
  // game read the list before it got the lock, it would know nothing of this win and write a list
  // without it.
  home.write("w/best-wins.txt", "vortanix-best-wins 1\nwin 900 0 d first.replay\n");
  // The release must come before the join: the second thread waits for this lock, so joining first
  // would never end.
  first.release();
  second.join();
  EXPECT_EQ(rank, 1) << error;
  BestWinsList list = loadBestWins(folder);
  std::vector<std::string> kept = files(list.text.table);
  ASSERT_EQ(kept.size(), 2u) << readFile(list.path);
  EXPECT_EQ(readFile(folder + "/" + kept[0]), "second\n");
  EXPECT_EQ(kept[1], "first.replay");
}

// A list near its size limit: the win enters, the lines past the wins that would take the list
// past what it may hold are left out and named, and the list reads again, for every later win.
TEST(BestWinsStore, AListNearItsLimitStaysReadable) {
  TempFolder home;
  std::string text = "vortanix-best-wins 1\nwin 300 1 d x.replay\n";
  std::string comment = "# " + std::string(60, 'c') + "\n";
  // The header and the win take 42 bytes and each comment 63. With a limit of 256 KiB, 4160
  // comments make 262122 bytes and the last line brings them to 262133, only 11 below the limit,
  // so a new win's line cannot fit unless others go.
  for (int i = 0; text.size() + comment.size() <= BEST_WINS_MOST_BYTES - 10; ++i)
    text += comment;
  text += "# the last\n";
  std::string list = home.write("best-wins.txt", text);
  std::string error;
  // The ranks are 1, 1 and 2, as 150 frames come after 100. The list is loaded after each win,
  // because one that had grown past the limit would block the next.
  for (int64_t frames : {200, 100, 150}) {
    EXPECT_GE(keepBestWin(home.path().string(), round(frames, 0, "r\n"), error), 1) << error;
    BestWinsList read = loadBestWins(home.path().string());
    ASSERT_TRUE(read.readable) << read.problem;
    EXPECT_LE(readFile(list).size(), BEST_WINS_MOST_BYTES);
  }
  // The third win's message quotes the first 40 characters of the line left out, "# " and 38 of
  // its 60 c's. The line "# the last" had already gone for an earlier win.
  EXPECT_EQ(error, list + ": the list would pass 256 KiB: its last line past the ten wins, '# " +
                       std::string(38, 'c') + "...', is left out");
  BestWinsList read = loadBestWins(home.path().string());
  EXPECT_EQ(read.text.table.wins().size(), 4u);
  // Lines are dropped from the end, so the first comment is still there; it is compared without
  // its newline.
  EXPECT_EQ(read.text.otherLines.front(), comment.substr(0, comment.size() - 1));
}

// A list that is a link stays one: the file it names gets the new win beside the old ones.
TEST(BestWinsStore, AListThatIsALinkStaysALink) {
  TempFolder home;
  std::string kept = home.write("kept-list.txt", "vortanix-best-wins 1\nwin 300 1 d x.replay\n");
  std::filesystem::create_directory(home.path() / "w");
  // A relative link is resolved from the folder that holds it, so "../" leads from w to the list
  // in the home folder.
  std::filesystem::create_symlink("../kept-list.txt", home.path() / "w/best-wins.txt");
  std::string error;
  EXPECT_EQ(keepBestWin(home.file("w"), round(200, 0, "r\n"), error), 1) << error;
  // Renaming a new file onto the link's own path would put a plain file in its place and leave the
  // list it names without the win.
  EXPECT_TRUE(std::filesystem::is_symlink(home.path() / "w/best-wins.txt"));
  BestWinsText read = readBestWinsText(readFile(kept));
  ASSERT_EQ(read.table.wins().size(), 2u) << readFile(kept);
  EXPECT_EQ(read.table.wins()[1].file, "x.replay");
}

// A data folder whose name holds control bytes reaches the terminal as \xNN, in the list and in
// every message about it.
TEST(BestWinsStore, TheFolderIsShownQuoted) {
  TempFolder home;
  const std::string odd = "da\x1b[31mta\nX";
  const std::string shown = "da\\x1b[31mta\\x0aX";
  std::string folder = home.file(odd);
  // As many control bytes as newlines means that no other control byte got through. The newline
  // inside the folder's name would pass that count, so the raw name is searched for too. The test
  // c >= 0 leaves out bytes above 127 where char is signed.
  auto plain = [&odd](const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return c >= 0 && c < ' '; }) ==
               std::count(text.begin(), text.end(), '\n') &&
           text.find(odd) == std::string::npos;
  };
  // Some cases speak on standard output and others on standard error, so both are taken, and kept
  // apart for the check of each.
  auto listed = [&folder](std::string& errors) {
    std::FILE* out = std::tmpfile();
    testing::internal::CaptureStderr();
    listBestWins(folder, out);
    errors = testing::internal::GetCapturedStderr();
    std::rewind(out);
    std::string text;
    // fgetc gives an int, which keeps EOF apart from every byte value; a char could not.
    for (int c; (c = std::fgetc(out)) != EOF;)
      text += char(c);
    std::fclose(out);
    return text;
  };
  struct Case {
    const char* list;  // the list's text; nullptr for none
    const char* said;  // what is said, on standard output or error
  };
  const Case cases[] = {
      {nullptr, "no best wins yet; they are kept in "},
      {"vortanix-best-wins 1\nwin 300 1 d x.replay\n", "  300      4.29            1  "},
      {"vortanix-best-wins 1\nstray\n", ":2: expected 'win FRAMES"},
  };
  std::filesystem::create_directory(folder);
  for (const Case& c : cases) {
    // Clears the list of the case before; in the first round there is none, and remove then just
    // returns false.
    std::filesystem::remove(folder + "/best-wins.txt");
    if (c.list) home.write(odd + "/best-wins.txt", c.list);
    std::string errors;
    std::string out = listed(errors);
    EXPECT_TRUE(plain(out) && plain(errors)) << out << errors;
    EXPECT_NE((out + errors).find(c.said), std::string::npos) << out << errors;
    EXPECT_NE((out + errors).find(shown), std::string::npos) << out << errors;
  }
  // A file where the folder should be.
  std::filesystem::remove_all(folder);
  home.write(odd, "");
  std::string error;
  // The odd name is now a plain file, so no folder can be made below it, and the message has to
  // show that name quoted.
  EXPECT_EQ(keepBestWin(folder + "/vortanix", round(200, 0, "r\n"), error), -1);
  EXPECT_TRUE(plain(error)) << error;
  EXPECT_NE(error.find(shown + ": a file of that name is in the way"), std::string::npos) << error;
}

TEST(BestWinsCommand, BestGoesAlone) {
  const char* alone[] = {"vortanix", "--best"};
  Options options;
  // The count includes the program's name, so 2 stands for --best alone.
  EXPECT_TRUE(parseOptions(2, alone, options).run);
  EXPECT_TRUE(options.best);
  const char* withMore[] = {"vortanix", "--best", "--mute"};
  testing::internal::CaptureStderr();
  ParseOutcome outcome = parseOptions(3, withMore, options);
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(outcome.run);
  // A wrong command line ends with exit code 2, with the reason and the pointer to the help on
  // standard error.
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(printed, "vortanix: --best goes alone\nRun 'vortanix --help' for the options.\n");
}

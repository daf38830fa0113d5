// Names in Unicode: the rules, what a name is shown as and what it is unique by; then the
// same through the real server on loopback, on each database.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hall/names_and_keys.h"
#include "hall_process.h"
#include "scratch_postgres.h"

namespace {

// Repeats whole byte strings, so a base letter with its combining mark stays together in each
// copy. Zero times gives an empty string, which leaves the first replay of the served test
// unaltered.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += text;
  return out;
}

// One accepted name in three forms. `sent` and `shown` differ only where the input was decomposed,
// while `fold` is the form two names are compared by, so rows that share a fold stand for one and
// the same name.
struct GoodName {
  const char* what;
  std::string sent;
  std::string shown;
  std::string fold;
};

// The limit of 24 counts characters after composition, not bytes or code points as sent: 24 times
// "e" plus U+0301 arrives as 48 code points in 72 bytes and still passes as 24 characters. The SQL
// row is exactly 24 characters long too, so it tests the limit as well as the hyphens and spaces.
const std::vector<GoodName> GOOD_NAMES = {
    // Earlier builds took ASCII only and stored its lower case as the fold: those stay the same.
    {"ASCII, every kind of character", "Ace.Of_Spades-1 II", "Ace.Of_Spades-1 II",
     "ace.of_spades-1 ii"},
    {"lower case", "ada", "ada", "ada"},
    {"upper case", "ADA", "ADA", "ada"},
    {"full-width letters", "\uff41\uff24\uff41", "\uff41\uff24\uff41", "ada"},
    {"sharp s", "Stra\u00dfe", "Stra\u00dfe", "strasse"},
    {"double s", "STRASSE", "STRASSE", "strasse"},
    {"capital sharp s", "STRA\u1e9eE", "STRA\u1e9eE", "strasse"},
    {"a ligature", "\ufb01re", "\ufb01re", "fire"},
    {"no ligature", "FIRE", "FIRE", "fire"},
    {"precomposed", "Zo\u00eb", "Zo\u00eb", "zo\u00eb"},
    {"combining, shown composed", "Zoe\u0308", "Zo\u00eb", "zo\u00eb"},
    {"final sigma", "\u03a3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2",
     "\u03a3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2", "\u03c3\u03af\u03c3\u03c5\u03c6\u03bf\u03c3"},
    {"Greek capitals", "\u03a3\u038a\u03a3\u03a5\u03a6\u039f\u03a3",
     "\u03a3\u038a\u03a3\u03a5\u03a6\u039f\u03a3", "\u03c3\u03af\u03c3\u03c5\u03c6\u03bf\u03c3"},
    {"CJK", "\u5c71\u7530\u592a\u90ce", "\u5c71\u7530\u592a\u90ce", "\u5c71\u7530\u592a\u90ce"},
    {"right to left letters", "\u0639\u0644\u064a", "\u0639\u0644\u064a", "\u0639\u0644\u064a"},
    {"marks that compose with nothing", "\u0939\u093f\u0928\u094d\u0926\u0940",
     "\u0939\u093f\u0928\u094d\u0926\u0940", "\u0939\u093f\u0928\u094d\u0926\u0940"},
    {"other digits", "Ada\u0663", "Ada\u0663", "ada\u0663"},
    {"SQL in the name's characters", "1 OR 1-- DROP TABLE runs", "1 OR 1-- DROP TABLE runs",
     "1 or 1-- drop table runs"},
    {"24 characters", std::string(24, 'a'), std::string(24, 'a'), std::string(24, 'a')},
    {"24 characters of three bytes", repeated("\u5c71", 24), repeated("\u5c71", 24),
     repeated("\u5c71", 24)},
    {"24 characters sent decomposed", repeated("e\u0301", 24), repeated("\u00e9", 24),
     repeated("\u00e9", 24)},
};

TEST(HallNames, ShowsANameComposedAndFoldsItsCaseAndCompatibilityForms) {
  for (const GoodName& good : GOOD_NAMES) {
    SCOPED_TRACE(good.what);
    std::string fault;
    std::optional<Name> name = readName(good.sent, fault);
    // The lines below dereference the optional, so a refusal has to stop the test here; the rows
    // after it are then not run.
    ASSERT_TRUE(name) << fault;
    // Compared byte by byte, so a name left decomposed fails here even though it looks the same
    // when printed.
    EXPECT_EQ(name->shown, good.shown);
    EXPECT_EQ(name->fold, good.fold);
  }
}

struct BadName {
  const char* what;
  std::string sent;
  // A fragment of the message that names the rule broken, so a name refused for some other reason
  // fails its row.
  const char* says;
};

// Each row is meant to break the rule it names and not trip another first. The quoted SQL is 23
// characters, inside the limit, so its quotes are what gets it refused. The NUL row passes its
// length of 4 because a string built from the bare literal would end at "Ad" and be a good name.
const std::vector<BadName> BAD_NAMES = {
    {"empty", "", "1 to 24"},
    {"25 characters", std::string(25, 'a'), "1 to 24"},
    {"25 characters sent decomposed", repeated("e\u0301", 25), "1 to 24"},
    {"a kilobyte", std::string(1024, 'a'), "1 to 24"},
    {"a space first", " Ada", "ends with a space"},
    {"a space last", "Ada ", "ends with a space"},
    {"a right-to-left override", "Ada\u202e", "direction"},
    {"a left-to-right isolate", "\u2066Ada", "direction"},
    {"an Arabic letter mark", "\u0639\u061c\u0644", "direction"},
    {"a zero-width joiner", "Ad\u200da", "invisible"},
    {"a zero-width space", "A\u200bda", "invisible"},
    {"a soft hyphen", "Ad\u00ada", "invisible"},
    {"a byte order mark", "\ufeffAda", "invisible"},
    {"a variation selector", "Ada\ufe0f", "invisible"},
    {"a Hangul filler", "\u3164", "invisible"},
    {"a NUL", std::string("Ad\0a", 4), "invisible"},
    {"a tab", "Ad\ta", "invisible"},
    {"a line separator", "Ad\u2028a", "invisible"},
    {"a no-break space", "Ada\u00a0Lovelace", "plain spaces"},
    {"an ideographic space", "\u5c71\u3000\u7530", "plain spaces"},
    {"a mark first", "\u0301Ada", "follow a letter"},
    {"a mark after a space", "Ada \u0301x", "follow a letter"},
    {"an emoji", "Ada\U0001f680", "only letters"},
    {"a keycap", "1\u20e3", "only letters"},
    {"a Roman numeral", "Henry \u2167", "only letters"},
    {"a superscript digit", "Ada\u00b2", "only letters"},
    {"a private use character", "Ada\ue000", "only letters"},
    {"an unassigned code point", "Ada\u0378", "only letters"},
    {"HTML", "<b>Ada</b>", "only letters"},
    {"SQL with quotes", "x'); DROP TABLE runs;--", "only letters"},
    {"a byte that is no UTF-8", "Ad\xff", "UTF-8"},
    {"an overlong slash", "Ad\xc0\xaf", "UTF-8"},
    {"a surrogate", "Ad\xed\xa0\x80", "UTF-8"},
    {"a character cut short", "Ad\xc3", "UTF-8"},
};

TEST(HallNames, RefusesEachBadNameInOneLine) {
  for (const BadName& bad : BAD_NAMES) {
    SCOPED_TRACE(bad.what);
    // Fresh for each row, so a message left by the row before cannot satisfy the search below.
    std::string fault;
    // An expectation, not an assertion: nothing below needs the result, so one wrongly accepted
    // name does not hide the remaining rows.
    EXPECT_FALSE(readName(bad.sent, fault));
    EXPECT_NE(fault.find(bad.says), std::string::npos) << fault;
    EXPECT_EQ(fault.find('\n'), std::string::npos);
  }
}

const std::string KEY_A = "key-of-the-first-player";
const std::string KEY_B = "another-players-key-000";

// Both quotes are part of the fragment, so a search for it matches a whole name and not the
// beginning of a longer one.
std::string nameJson(const std::string& name) {
  return "\"name\":" + quoteJson(name);
}

class HallNamesServed : public testing::TestWithParam<std::string> {};

TEST_P(HallNamesServed, BindsTheFoldedNameAndShowsItAsSent) {
  // Declared before the hall so that it is destroyed after it: the database outlives the server
  // that uses it.
  std::optional<ScratchPostgres> postgres;
  if (GetParam() == "postgresql") {
    if (!ScratchPostgres::installed()) GTEST_SKIP() << "PostgreSQL's server is not installed";
    postgres.emplace();
  }
  HallProcess hall(HallEnvironment{{"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}},
                   postgres ? postgres->url() : "");
  const Recordings& played = recordings();
  // Each run its own bytes: the same replay is taken once.
  auto send = [&](const std::string& name, const std::string& key, int copy) {
    // `copy` is the number of comment lines appended, so copies 0 to 4 are five different replays
    // of the same won round.
    return sendRequest(hall.port(), "POST", "/api/runs",
                       runBody(name, key, played.wonPlain + repeated("# again\n", copy)));
  };

  HttpAnswer first = send("Stra\u00dfe", KEY_A, 0);
  EXPECT_EQ(first.status, 201) << first.body;
  // The same name in other case or other forms belongs to the first key.
  for (std::string other : {"STRASSE", "\uff53\uff54\uff52\uff41\uff53\uff53\uff45"}) {
    // Both spellings fold to "strasse", which the first run bound to KEY_A. They can share copy 1
    // because neither is stored.
    HttpAnswer taken = send(other, KEY_B, 1);
    EXPECT_EQ(taken.status, 403) << other;
    EXPECT_NE(taken.body.find("this name belongs to another key"), std::string::npos) << taken.body;
  }
  // The owner may change the spelling: the fold still matches KEY_A, and this run carries its own
  // shown form beside the earlier one.
  HttpAnswer mine = send("STRASSE", KEY_A, 2);
  EXPECT_EQ(mine.status, 201) << mine.body;
  EXPECT_NE(mine.body.find(nameJson("STRASSE")), std::string::npos) << mine.body;
  // Shown as sent, composed; SQL is a name like another.
  HttpAnswer other = send("Zoe\u0308 DROP TABLE runs--", KEY_B, 3);
  EXPECT_EQ(other.status, 201) << other.body;
  // Without the override at its end this name would be well formed, so the 400 comes from the
  // direction rule reaching the client.
  HttpAnswer refused = send("Zo\u00eb\u202e", KEY_B, 4);
  EXPECT_EQ(refused.status, 400);
  EXPECT_NE(refused.body.find("direction"), std::string::npos) << refused.body;

  std::string board = sendRequest(hall.port(), "GET", "/api/board").body;
  for (std::string shown : {"Stra\u00dfe", "STRASSE", "Zo\u00eb DROP TABLE runs--"})
    EXPECT_NE(board.find(nameJson(shown)), std::string::npos) << shown << " in " << board;
  // Six runs were sent: copies 0, 2 and 3 were taken, while the two answered 403 and the one
  // answered 400 must leave no trace.
  EXPECT_NE(board.find(R"("total":3)"), std::string::npos) << board;
  // The third run taken has id 3 on either database, so the refused ones before it must not use up
  // a number.
  EXPECT_NE(sendRequest(hall.port(), "GET", "/api/runs/3")
                .body.find(nameJson("Zo\u00eb DROP TABLE runs--")),
            std::string::npos);
}

// The parameter doubles as the test's name suffix, so a value added here must be made of
// characters GoogleTest allows in test names. "postgresql" must also match the string the test
// body compares with.
INSTANTIATE_TEST_SUITE_P(OnEachDatabase, HallNamesServed, testing::Values("sqlite", "postgresql"),
                         [](const auto& database) { return database.param; });

}  // namespace

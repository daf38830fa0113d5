// The hall's requests and answers, against the real server on loopback, with the game's own
// recordings.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

#include "hall_process.h"
#include "scratch_postgres.h"

namespace {

// Two different keys, both 23 characters long and so within the 16 to 128 that the table below
// expects the hall to accept. A refusal of KEY_B is thus about whose name it is, not about the
// key's form.
const std::string KEY_A = "key-of-the-first-player";
const std::string KEY_B = "another-players-key-000";

// A replay of `bytes` bytes: a script whose lines are comments.
std::string hugeReplay(size_t bytes) {
  // Whole lines of 79 bytes (2 + 76 + the newline) are added until the size is reached, so the
  // text may be up to 78 bytes longer than asked. For the size limit that does no harm: asked for
  // 1048577 bytes, it is over 1 MiB either way.
  std::string text = "vortanix-replay 1\nseed 1\n";
  while (text.size() < bytes)
    text += "# " + std::string(76, 'x') + "\n";
  return text;
}

// A script that plays a million frames and never wins.
std::string endlessReplay(int seed) {
  // The two lines ask for two million frames, so the script runs past the first 1000000, the
  // number named in the answer the table expects. The seed makes the texts differ, so that scripts
  // sent together are not the same bytes.
  return "vortanix-replay 1\nseed " + std::to_string(seed) + "\nframes 1000000\nframes 1000000\n";
}

// One request and what its answer must hold. `what` names the row when a check fails, and `says`
// lists parts to be found anywhere in the body, so values that vary, such as the time of
// submission, can be left out.
struct Case {
  const char* what;
  std::string method;
  std::string target;
  std::string body;
  int status;
  std::vector<std::string> says;  // parts of the answer's body
};

// The rows are one story, played in order against a database that starts empty, so moving or
// adding a row can break later ones. Two rows are answered 201 and get ids 1 and 2; the boards,
// the missing run 3 and the last health row count on exactly those. A refused row must store
// nothing. A row should also have a single reason to fail: the full-width name is sent with "#
// again" added to the replay, so its bytes match no stored run and the 403 can only come from the
// name.
std::vector<Case> cases(const std::string& database) {
  // Played by the first caller and kept, so both databases are tested with the same bytes.
  const Recordings& played = recordings();
  return {
      {"health of an empty hall",
       "GET",
       "/api/health",
       "",
       200,
       {R"({"ok":true,"database":")" + database + R"(","runs":0})"}},
      {"a checked win",
       "POST",
       "/api/runs",
       runBody("Ace", KEY_A, played.wonChecked),
       201,
       {R"({"id":1,"board":"open","rank":1,"name":"Ace","frames":1941,"shieldHits":0,)",
        R"("madeBy":"vortanix )"}},
      {"the same bytes again",
       "POST",
       "/api/runs",
       runBody("Bee", KEY_B, played.wonChecked),
       409,
       {R"("id":1)"}},
      {"a name taken, in other case",
       "POST",
       "/api/runs",
       runBody("ACE", KEY_B, played.wonPlain),
       403,
       {"another key"}},
      {"an unchecked win under the same name and key",
       "POST",
       "/api/runs",
       runBody("ace", KEY_A, played.wonPlain),
       201,
       {R"({"id":2,"board":"open","rank":2,"name":"ace","frames":1941,"shieldHits":0,)",
        R"("madeBy":null})"}},
      {"a lost round",
       "POST",
       "/api/runs",
       runBody("Bee", KEY_B, played.lost),
       422,
       {"replay: no round won (the run ends at frame "}},
      {"an edited recording",
       "POST",
       "/api/runs",
       runBody("Bee", KEY_B, played.edited),
       422,
       {"replay: does not verify at frame "}},
      {"another build's checks",
       "POST",
       "/api/runs",
       runBody("Bee", KEY_B, played.otherBuild),
       422,
       {"replay: does not verify at frame 120 (line "}},
      {"an empty replay", "POST", "/api/runs", runBody("Bee", KEY_B, ""), 422, {"replay"}},
      {"not a replay", "POST", "/api/runs", runBody("Bee", KEY_B, "hello\n"), 422, {"replay:1: "}},
      {"a script that never wins",
       "POST",
       "/api/runs",
       runBody("Bee", KEY_B, endlessReplay(7)),
       422,
       {"no round won in the first 1000000 frames"}},
      {"a replay over 1 MiB",
       "POST",
       "/api/runs",
       runBody("Bee", KEY_B, hugeReplay((1 << 20) + 1)),
       413,
       {"1 MiB"}},
      {"a body that is not UTF-8",
       "POST",
       "/api/runs",
       R"({"name":"Bee","key":")" + KEY_B + "\",\"replay\":\"vortanix-replay 1\xff\"}",
       400,
       {"UTF-8"}},
      {"a body that is not JSON", "POST", "/api/runs", "name=Bee", 400, {"JSON"}},
      {"a body nested too deep",
       "POST",
       "/api/runs",
       "{\"name\":" + std::string(100, '[') + std::string(100, ']') + "}",
       400,
       {"JSON"}},
      {"a lone surrogate",
       "POST",
       "/api/runs",
       R"({"name":"B\ud800","key":")" + KEY_B + R"(","replay":""})",
       400,
       {"JSON"}},
      {"a field twice",
       "POST",
       "/api/runs",
       R"({"name":"Bee","name":"Cee","key":")" + KEY_B + R"(","replay":""})",
       400,
       {"twice"}},
      {"no name",
       "POST",
       "/api/runs",
       R"({"key":")" + KEY_B + R"(","replay":")" + std::string("x") + "\"}",
       400,
       {"name"}},
      {"a name of 25 characters",
       "POST",
       "/api/runs",
       runBody(std::string(25, 'a'), KEY_B, played.wonPlain),
       400,
       {"1 to 24"}},
      {"a name ending in a space",
       "POST",
       "/api/runs",
       runBody("Bee ", KEY_B, played.wonPlain),
       400,
       {"space"}},
      {"a name with a right-to-left override",
       "POST",
       "/api/runs",
       runBody("Bee\u202e", KEY_B, played.wonPlain),
       400,
       {"direction"}},
      {"a name with a zero-width space",
       "POST",
       "/api/runs",
       runBody("B\u200bee", KEY_B, played.wonPlain),
       400,
       {"invisible"}},
      {"a name taken, in full-width letters",
       "POST",
       "/api/runs",
       runBody("\uff21\uff43\uff45", KEY_B, played.wonPlain + "# again\n"),
       403,
       {"another key"}},
      {"a name of HTML",
       "POST",
       "/api/runs",
       runBody("<img src=x onerror=f()>", KEY_B, played.wonPlain),
       400,
       {"letters"}},
      {"a name of SQL",
       "POST",
       "/api/runs",
       runBody("x'); DROP TABLE runs;--", KEY_B, played.wonPlain),
       400,
       {"letters"}},
      {"a key of 15 characters",
       "POST",
       "/api/runs",
       runBody("Bee", std::string(15, 'k'), played.wonPlain),
       400,
       {"16 to 128"}},
      {"a key with a tab",
       "POST",
       "/api/runs",
       runBody("Bee", std::string(16, 'k') + "\t", played.wonPlain),
       400,
       {"printable"}},
      {"a replay that is a number",
       "POST",
       "/api/runs",
       R"({"name":"Bee","key":")" + KEY_B + R"(","replay":12})",
       400,
       {"replay"}},
      {"the open board",
       "GET",
       "/api/board",
       "",
       200,
       {R"({"board":"open","total":2,"entries":[{"rank":1,"id":1,"name":"Ace",)",
        R"(},{"rank":2,"id":2,"name":"ace","frames":1941,"shieldHits":0,"madeBy":null,)",
        R"("submitted":"20)"}},
      {"a board's second page",
       "GET",
       "/api/board?board=open&limit=1&offset=1",
       "",
       200,
       {R"({"board":"open","total":2,"entries":[{"rank":2,"id":2,)"}},
      {"the live board",
       "GET",
       "/api/board?board=live",
       "",
       200,
       {R"({"board":"live","total":0,"entries":[]})"}},
      {"no such board", "GET", "/api/board?board=best", "", 400, {"open or live"}},
      {"a limit of 0", "GET", "/api/board?limit=0", "", 400, {"limit"}},
      {"a limit over 100", "GET", "/api/board?limit=101", "", 400, {"limit"}},
      {"an offset below 0", "GET", "/api/board?offset=-1", "", 400, {"offset"}},
      {"a run",
       "GET",
       "/api/runs/1",
       "",
       200,
       {R"({"rank":1,"id":1,"name":"Ace","frames":1941,"shieldHits":0,"madeBy":"vortanix )"}},
      {"no such run", "GET", "/api/runs/3", "", 404, {"no such run"}},
      {"a run that is not a number", "GET", "/api/runs/one", "", 404, {"no such run"}},
      {"no such replay", "GET", "/api/runs/3/replay", "", 404, {"no such run"}},
      {"runs read with DELETE", "DELETE", "/api/runs/1", "", 405, {"GET"}},
      {"no such request", "GET", "/api/nothing", "", 404, {"no such request"}},
      {"no page without a site", "GET", "/", "", 404, {"no such page"}},
      {"health with two runs",
       "GET",
       "/api/health",
       "",
       200,
       {R"({"ok":true,"database":")" + database + R"(","runs":2})"}},
  };
}

// The table on each database.
class HallRequestTable : public testing::TestWithParam<std::string> {};

// Runs the whole table against one server, once for each database. The order of the two objects
// matters: `postgres` is declared before `hall` and so destroyed after it, which lets the server
// end while its database is still there. Without PostgreSQL that variant is skipped and the SQLite
// one still runs.
TEST_P(HallRequestTable, AnswersEachRequestAsTheTableSays) {
  std::optional<ScratchPostgres> postgres;
  if (GetParam() == "postgresql") {
    if (!ScratchPostgres::installed()) GTEST_SKIP() << "PostgreSQL's server is not installed";
    postgres.emplace();
  }
  // 0 lifts the limit on runs per minute; the table posts far more runs than a limit of a few
  // would let through, and a 429 would hide the answer under test. An empty database string makes
  // HallProcess use an SQLite file in its own scratch folder.
  HallProcess hall(HallEnvironment{{"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}},
                   postgres ? postgres->url() : "");
  for (const Case& request : cases(GetParam())) {
    SCOPED_TRACE(request.what);
    HttpAnswer answer = sendRequest(hall.port(), request.method, request.target, request.body);
    EXPECT_EQ(answer.status, request.status) << answer.body;
    for (const std::string& part : request.says)
      EXPECT_NE(answer.body.find(part), std::string::npos) << answer.body;
    // Checked for every row, errors included: even the missing page at "/" is answered as JSON and
    // carries the security policy.
    EXPECT_EQ(answer.headers["content-type"], "application/json");
    EXPECT_NE(answer.headers["content-security-policy"].find("default-src 'self'"),
              std::string::npos);
    if (answer.status >= 400) {
      // rfind from position 0 can match only at the very start, so this tests a prefix: an error
      // body must open with its "error" field.
      EXPECT_EQ(answer.body.rfind("{\"error\":", 0), 0u) << answer.body;
    }
  }
  // The replay comes back exactly as sent, as text.
  HttpAnswer replay = sendRequest(hall.port(), "GET", "/api/runs/1/replay");
  EXPECT_EQ(replay.status, 200);
  EXPECT_EQ(replay.headers["content-type"], "text/plain; charset=utf-8");
  // Compared as whole strings, so a changed line ending or a lost last newline would fail. Runs 1
  // and 2 are the two that the table stored.
  EXPECT_EQ(replay.body, recordings().wonChecked);
  EXPECT_EQ(sendRequest(hall.port(), "GET", "/api/runs/2/replay").body, recordings().wonPlain);
}

// The database's name becomes the end of the test's name, so a failure or a filter shows
// ".../sqlite" or ".../postgresql" instead of an index. Such names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(OnEachDatabase, HallRequestTable, testing::Values("sqlite", "postgresql"),
                         [](const auto& database) { return database.param; });

// `first` stays in scope to the end on purpose: stopping it ends the server but leaves its folder,
// and the SQLite file in there is what the second server opens. Only its destructor removes the
// folder.
TEST(HallRequests, KeepRunsAcrossARestart) {
  HallProcess first(HallEnvironment{{"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}});
  ASSERT_EQ(
      sendRequest(first.port(), "POST", "/api/runs", runBody("Ace", KEY_A, recordings().wonChecked))
          .status,
      201);
  std::string board = sendRequest(first.port(), "GET", "/api/board").body;
  int status = first.stop(SIGTERM);
  // SIGTERM must lead to an ordinary exit with status 0; a server killed by the signal itself
  // would fail here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // Takes the first server's database string, not a new file of its own. The board must then be
  // the same text as before, ids, order and times included. The run posted below is the plain
  // script, whose bytes are not stored yet, so it is refused for its name (403) and not as a
  // repeat (409).
  HallProcess second({}, first.database());
  EXPECT_EQ(sendRequest(second.port(), "GET", "/api/board").body, board);
  // The name is still bound to its key.
  EXPECT_EQ(
      sendRequest(second.port(), "POST", "/api/runs", runBody("ACE", KEY_B, recordings().wonPlain))
          .status,
      403);
}

// The body "{}" is refused with 400, yet it counts: with a limit of 2, the two bad requests use up
// the minute and the third gets 429 before its body matters.
TEST(HallRequests, AnswerTooManyRunsWithRetryAfter) {
  HallProcess hall(HallEnvironment{{"VORTANIX_HALL_RUNS_PER_MINUTE", "2"}});
  EXPECT_EQ(sendRequest(hall.port(), "POST", "/api/runs", "{}").status, 400);
  EXPECT_EQ(sendRequest(hall.port(), "POST", "/api/runs", "{}").status, 400);
  HttpAnswer third = sendRequest(hall.port(), "POST", "/api/runs", "{}");
  EXPECT_EQ(third.status, 429);
  // A missing header reads as an empty string, on which stoi throws, so that fails the test as
  // well.
  EXPECT_GE(std::stoi(third.headers["retry-after"]), 1);
  // Reading is not limited.
  EXPECT_EQ(sendRequest(hall.port(), "GET", "/api/health").status, 200);
}

TEST(HallRequests, AnswerBusyWhenEveryVerifierIsTaken) {
  // One verifier, no queue: of three long runs sent at once, one is played and the others are
  // refused while it plays (each takes a million frames).
  HallProcess hall(HallEnvironment{{"VORTANIX_HALL_VERIFIERS", "1"},
                                   {"VORTANIX_HALL_QUEUE", "0"},
                                   {"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}});
  std::vector<std::pair<unsigned short, std::string>> runs;
  // Seeds 1 to 3 give three different replays, so none can be answered as a repeat of another.
  for (int seed = 1; seed <= 3; ++seed)
    runs.emplace_back(hall.port(), runBody("Bee", KEY_B, endlessReplay(seed)));
  int played = 0;
  int busy = 0;
  for (HttpAnswer& got : postRunsAtOnce(runs)) {
    if (got.status == 422) ++played;
    if (got.status == 503) {
      ++busy;
      EXPECT_GE(std::stoi(got.headers["retry-after"]), 1);
    }
  }
  // A played run ends in 422, as it never wins, and a refused one in 503. The split depends on
  // timing: a run that arrives after another has finished is played too, so 1 and 2 or 2 and 1
  // both pass. The sum of 3 rules out any other status.
  EXPECT_GE(played, 1);
  EXPECT_GE(busy, 1);
  EXPECT_EQ(played + busy, 3);
}

}  // namespace

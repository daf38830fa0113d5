// The live board: a run played from a ticket, with the ticket's seed, no faster than real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

#include "hall/sqlite_store.h"
#include "hall/tickets.h"
#include "hall_process.h"

namespace {

const std::string KEY = "a-key-of-sixteen-or-more";

std::string jsonField(const std::string& json, const std::string& name) {
  size_t at = json.find("\"" + name + "\":");
  if (at == std::string::npos) return "";
  at += name.size() + 3;
  if (json[at] == '"') return json.substr(at + 1, json.find('"', at + 1) - at - 1);
  return json.substr(at, json.find_first_of(",}", at) - at);
}

// A won round for this seed, found by the project's script finder.
std::string winFor(const std::string& seed) {
  std::string command =
      std::string("'") + VORTANIX_FIND_SCRIPTS + "' win --seed " + seed + " 2>/dev/null";
  FILE* found = ::popen(command.c_str(), "r");
  std::string script;
  char buffer[4096];
  while (size_t got = std::fread(buffer, 1, sizeof buffer, found))
    script.append(buffer, got);
  EXPECT_EQ(::pclose(found), 0);
  return script;
}

// The frames a script plays in all.
int64_t framesOf(const std::string& script) {
  std::istringstream lines(script);
  std::string line;
  int64_t frames = 0;
  while (std::getline(lines, line))
    if (line.rfind("frames ", 0) == 0) frames += std::stoll(line.substr(7));
  return frames;
}

std::string liveBody(const std::string& replay, const std::string& token) {
  std::string body = runBody("Ace", KEY, replay);
  return body.substr(0, body.size() - 1) + ",\"token\":" + quoteJson(token) + "}";
}

TEST(HallLiveBoard, TakesARunFromItsTicketWithItsSeedInRealTimeOnce) {
  HallProcess hall(HallEnvironment{{"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}});
  HttpAnswer issued = sendRequest(hall.port(), "POST", "/api/tokens");
  auto ticketTime = std::chrono::steady_clock::now();
  ASSERT_EQ(issued.status, 201) << issued.body;
  std::string token = jsonField(issued.body, "token");
  std::string seed = jsonField(issued.body, "seed");
  ASSERT_FALSE(token.empty());
  std::string won = winFor(seed);
  ASSERT_NE(won.find("seed " + seed + "\n"), std::string::npos) << won.substr(0, 200);

  // Sent at once: played faster than real time.
  HttpAnswer early = sendRequest(hall.port(), "POST", "/api/runs", liveBody(won, token));
  EXPECT_EQ(early.status, 422);
  EXPECT_NE(early.body.find("sooner than its frames take at 70 frames a second"), std::string::npos)
      << early.body;
  // A ticket altered, or one whose seed is not the replay's.
  std::string forged = token;
  forged[10] = forged[10] == 'A' ? 'B' : 'A';
  EXPECT_EQ(sendRequest(hall.port(), "POST", "/api/runs", liveBody(won, forged)).status, 400);
  std::string other = jsonField(sendRequest(hall.port(), "POST", "/api/tokens").body, "token");
  HttpAnswer otherSeed =
      sendRequest(hall.port(), "POST", "/api/runs", liveBody(recordings().wonPlain, other));
  EXPECT_EQ(otherSeed.status, 422);
  EXPECT_NE(otherSeed.body.find("seed is not its ticket's"), std::string::npos) << otherSeed.body;

  // Once its frames have taken their time at 70 a second since the ticket, it is taken.
  std::this_thread::sleep_until(ticketTime + std::chrono::milliseconds(framesOf(won) * 1000 / 70) +
                                std::chrono::seconds(1));
  HttpAnswer taken = sendRequest(hall.port(), "POST", "/api/runs", liveBody(won, token));
  EXPECT_EQ(taken.status, 201) << taken.body;
  EXPECT_EQ(jsonField(taken.body, "board"), "live");
  EXPECT_EQ(jsonField(taken.body, "rank"), "1");
  // The ticket is good for one run only.
  HttpAnswer again =
      sendRequest(hall.port(), "POST", "/api/runs", liveBody(won + "# again\n", token));
  EXPECT_EQ(again.status, 400);
  EXPECT_NE(again.body.find("used"), std::string::npos) << again.body;
  // A live run is on both boards.
  EXPECT_EQ(jsonField(sendRequest(hall.port(), "GET", "/api/board?board=live").body, "total"), "1");
  EXPECT_EQ(jsonField(sendRequest(hall.port(), "GET", "/api/board?board=open").body, "total"), "1");
}

// A ticket issued at `issuedMs`, signed with the hall's own secret from its database as the
// hall signs its tickets: a test cannot wait a day for one to grow old. Its token and seed.
std::pair<std::string, std::string> ticketIssuedAt(const HallProcess& hall, int64_t issuedMs) {
  std::string secret = SqliteStore(hall.database().substr(std::string("sqlite:").size())).secret();
  Ticket ticket;
  std::string token = TicketSigner(secret).issue(issuedMs, ticket);
  char seed[32];
  std::snprintf(seed, sizeof seed, "%.17g", ticket.seed);
  return {token, seed};
}

TEST(HallLiveBoard, RefusesATicketMoreThanADayOld) {
  HallProcess hall(HallEnvironment{{"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}});
  int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  constexpr int64_t HOUR_MS = 60 * 60 * 1000;
  std::string oldToken = ticketIssuedAt(hall, now - TICKET_LIFETIME_MS - HOUR_MS).first;
  auto [youngToken, youngSeed] = ticketIssuedAt(hall, now - TICKET_LIFETIME_MS + HOUR_MS);
  std::string won = winFor(youngSeed);
  // A day and an hour old: refused before its run is looked at.
  HttpAnswer old = sendRequest(hall.port(), "POST", "/api/runs", liveBody(won, oldToken));
  EXPECT_EQ(old.status, 400);
  EXPECT_NE(old.body.find("the ticket is more than a day old"), std::string::npos) << old.body;
  // An hour younger than a day: good, and its run taken.
  HttpAnswer young = sendRequest(hall.port(), "POST", "/api/runs", liveBody(won, youngToken));
  EXPECT_EQ(young.status, 201) << young.body;
  EXPECT_EQ(jsonField(young.body, "board"), "live");
}

}  // namespace

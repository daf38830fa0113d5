// Hall servers sharing one PostgreSQL database: a scratch cluster of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall_process.h"
#include "scratch_postgres.h"

namespace {

const std::string KEY = "a-key-of-sixteen-or-more";
const HallEnvironment UNLIMITED = {{"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}};

class HallOnPostgres : public testing::Test {
 protected:
  void SetUp() override {
    if (!ScratchPostgres::installed()) GTEST_SKIP() << "PostgreSQL's server is not installed";
    postgres.emplace();
  }
  std::optional<ScratchPostgres> postgres;
};

TEST_F(HallOnPostgres, StoresOneReplaySentToTwoServersAtOnceOnce) {
  HallProcess first(UNLIMITED, postgres->url());
  HallProcess second(UNLIMITED, postgres->url());
  std::string body = runBody("Ace", KEY, recordings().wonChecked);
  std::vector<std::pair<unsigned short, std::string>> runs;
  for (int i = 0; i < 6; ++i)
    runs.emplace_back(i % 2 ? second.port() : first.port(), body);
  int added = 0;
  int same = 0;
  for (HttpAnswer& got : postRunsAtOnce(runs)) {
    if (got.status == 201) ++added;
    if (got.status == 409) {
      ++same;
      EXPECT_NE(got.body.find(R"("id":1)"), std::string::npos) << got.body;
    }
  }
  EXPECT_EQ(added, 1);
  EXPECT_EQ(same, 5);
  // Both servers show the one run.
  EXPECT_EQ(sendRequest(first.port(), "GET", "/api/board").body,
            sendRequest(second.port(), "GET", "/api/board").body);
  EXPECT_EQ(sendRequest(second.port(), "GET", "/api/health").body,
            R"({"ok":true,"database":"postgresql","runs":1})");
}

TEST_F(HallOnPostgres, ServesAgainWhenTheDatabaseIsBack) {
  HallProcess hall(UNLIMITED, postgres->url());
  ASSERT_EQ(
      sendRequest(hall.port(), "POST", "/api/runs", runBody("Ace", KEY, recordings().wonChecked))
          .status,
      201);
  postgres->stop();
  // While it is gone: 503 with a time to come back, and the run sent is not taken.
  HttpAnswer health = sendRequest(hall.port(), "GET", "/api/health");
  EXPECT_EQ(health.status, 503);
  EXPECT_FALSE(health.headers["retry-after"].empty());
  EXPECT_EQ(
      sendRequest(hall.port(), "POST", "/api/runs", runBody("Ace", KEY, recordings().wonPlain))
          .status,
      503);
  postgres->start();
  // The first request after may meet a connection the restart broke; the next is served.
  sendRequest(hall.port(), "GET", "/api/health");
  EXPECT_EQ(sendRequest(hall.port(), "GET", "/api/health").body,
            R"({"ok":true,"database":"postgresql","runs":1})");
  EXPECT_EQ(
      sendRequest(hall.port(), "POST", "/api/runs", runBody("Ace", KEY, recordings().wonPlain))
          .status,
      201);
  EXPECT_EQ(sendRequest(hall.port(), "GET", "/api/health").body,
            R"({"ok":true,"database":"postgresql","runs":2})");
}

}  // namespace

// Faults under the hall: killed outright under load, and a full disk under SQLite. A run
// answered 201 is there afterwards, once; nothing is half-written.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "hall_process.h"
#include "small_disk.h"

namespace {

const std::string KEY = "a-key-of-sixteen-or-more";
const HallEnvironment UNLIMITED = {{"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}};

// The kept win, made a replay of its own by a comment (the same bytes are the same replay),
// and made longer by `padding` lines of comment.
std::string winNumbered(int number, size_t padding = 0) {
  std::string replay = recordings().wonPlain + "# " + std::to_string(number) + "\n";
  for (size_t i = 0; i < padding; ++i)
    replay += "# " + std::string(78, 'p') + "\n";
  return replay;
}

std::string idOf(const std::string& json) {
  size_t at = json.find("\"id\":") + 5;
  return json.substr(at, json.find_first_of(",}", at) - at);
}

TEST(HallFaults, KeepsEveryAcknowledgedRunWhenKilledUnderLoad) {
  constexpr int SENDERS = 6;
  constexpr int EACH = 8;
  constexpr int KILL_AFTER = 12;
  auto hall = std::make_unique<HallProcess>(UNLIMITED);
  std::string database = hall->database();
  std::mutex lock;
  std::condition_variable acknowledged;
  std::map<std::string, std::string> stored;  // id: the replay sent
  std::vector<std::thread> senders;
  for (int sender = 0; sender < SENDERS; ++sender) {
    senders.emplace_back([&, sender, port = hall->port()] {
      for (int i = 0; i < EACH; ++i) {
        std::string replay = winNumbered(sender * EACH + i);
        try {
          HttpAnswer answer = sendRequest(port, "POST", "/api/runs", runBody("Ace", KEY, replay));
          if (answer.status != 201) continue;
          std::lock_guard<std::mutex> hold(lock);
          stored[idOf(answer.body)] = replay;
          acknowledged.notify_all();
        } catch (const std::exception&) {
          // The server was killed under this request: no answer, nothing promised.
        }
      }
    });
  }
  {
    std::unique_lock<std::mutex> hold(lock);
    acknowledged.wait(hold, [&] { return stored.size() >= KILL_AFTER; });
  }
  hall->stop(SIGKILL);
  for (std::thread& sender : senders)
    sender.join();

  HallProcess again(UNLIMITED, database);
  for (const auto& [id, replay] : stored) {
    SCOPED_TRACE("run " + id);
    EXPECT_TRUE(sendRequest(again.port(), "GET", "/api/runs/" + id + "/replay").body == replay);
  }
  // None twice: every stored run is a replay of its own, and the board counts each once.
  std::string board = sendRequest(again.port(), "GET", "/api/board?limit=100").body;
  size_t total = std::stoul(board.substr(board.find("\"total\":") + 8));
  EXPECT_GE(total, stored.size());
  EXPECT_LE(total, static_cast<size_t>(SENDERS * EACH));
  std::map<std::string, int> seen;
  for (size_t at = board.find("\"id\":"); at != std::string::npos;
       at = board.find("\"id\":", at + 1))
    ++seen[idOf(board.substr(at))];
  EXPECT_EQ(seen.size(), total);
  std::set<std::string> replays;
  for (const auto& [id, count] : seen)
    replays.insert(sendRequest(again.port(), "GET", "/api/runs/" + id + "/replay").body);
  EXPECT_EQ(replays.size(), total);
}

TEST(HallFaults, RefusesRunsOnAFullDiskAndKeepsWhatItHad) {
  std::string folder =
      std::filesystem::temp_directory_path() / ("vortanix-hall-disk-" + std::to_string(::getpid()));
  // The folder goes when the test ends, after the disk in it is unmounted.
  struct Removed {
    std::string folder;
    ~Removed() { std::filesystem::remove(folder); }
  } removed{folder};
  SmallDisk disk(folder, "2m");
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  std::string database = "sqlite:" + disk.file("hall.sqlite");
  {
    HallProcess hall(UNLIMITED, database);
    ASSERT_EQ(
        sendRequest(hall.port(), "POST", "/api/runs", runBody("Ace", KEY, winNumbered(1))).status,
        201);
    disk.fill();
    // A larger run than the disk has room for: refused as a passing failure, nothing stored.
    HttpAnswer full =
        sendRequest(hall.port(), "POST", "/api/runs", runBody("Ace", KEY, winNumbered(2, 4000)));
    EXPECT_EQ(full.status, 503) << full.body;
    EXPECT_FALSE(full.headers["retry-after"].empty());
    EXPECT_EQ(sendRequest(hall.port(), "GET", "/api/health").body,
              R"({"ok":true,"database":"sqlite","runs":1})");
    // Room again: the same run is taken.
    std::filesystem::remove(disk.file("filler"));
    EXPECT_EQ(
        sendRequest(hall.port(), "POST", "/api/runs", runBody("Ace", KEY, winNumbered(2, 4000)))
            .status,
        201);
  }
  HallProcess again(UNLIMITED, database);
  EXPECT_EQ(sendRequest(again.port(), "GET", "/api/health").body,
            R"({"ok":true,"database":"sqlite","runs":2})");
  EXPECT_TRUE(sendRequest(again.port(), "GET", "/api/runs/2/replay").body == winNumbered(2, 4000));
}

}  // namespace

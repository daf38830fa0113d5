// The hall under load: runs verified per second per verifier, and the latency of each run
// under 64 concurrent senders, on SQLite and on PostgreSQL, beside the bare `vortanix --verify`
// of the same replays in the same run (each in a process of its own, as the hall plays them).
//
//   vortanix_hall_load [RUNS [VERIFIERS]]   (default 256 runs, 2 verifiers)
//
// Prints one line per setting: runs a second per verifier; "hall/bare", the hall's time per run
// over the bare verify's (the goal: at most 1.5); and the 50th, 90th and 99th percentile
// latency of a run sent.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hall_process.h"
#include "scratch_postgres.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SENDERS = 64;
const std::string KEY = "a-key-of-sixteen-or-more";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The kept win, made a replay of its own by a comment.
std::vector<std::string> makeReplays(int count) {
  std::vector<std::string> replays;
  for (int i = 0; i < count; ++i)
    replays.push_back(recordings().wonPlain + "# load " + std::to_string(i) + "\n");
  return replays;
}

// The bare verify: `vortanix --verify FILE` over every replay, `verifiers` at a time. Seconds.
double bareVerify(const std::vector<std::string>& replays, int verifiers) {
  std::string folder =
      std::filesystem::temp_directory_path() / ("vortanix-hall-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> files;
  for (size_t i = 0; i < replays.size(); ++i) {
    files.push_back(folder + "/" + std::to_string(i) + ".replay");
    std::ofstream(files.back(), std::ios::binary) << replays[i];
  }
  std::atomic<size_t> next{0};
  // Nothing buffered for the children to write again.
  std::fflush(stdout);
  Clock::time_point start = Clock::now();
  std::vector<std::thread> workers;
  for (int w = 0; w < verifiers; ++w) {
    workers.emplace_back([&] {
      for (size_t i = next++; i < files.size(); i = next++) {
        pid_t child = ::fork();
        if (child == 0) {
          int quiet = ::open("/dev/null", O_WRONLY);
          ::dup2(quiet, STDOUT_FILENO);
          ::execl(VORTANIX_BINARY, VORTANIX_BINARY, "--verify", files[i].c_str(), nullptr);
          ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
      }
    });
  }
  for (std::thread& worker : workers)
    worker.join();
  double seconds = secondsSince(start);
  std::filesystem::remove_all(folder);
  return seconds;
}

struct Load {
  double seconds = 0;
  int taken = 0;
  std::vector<double> latencies;  // seconds
};

// Every replay sent to the hall by 64 senders at once.
Load sendAll(const HallProcess& hall, const std::vector<std::string>& replays) {
  Load load;
  std::mutex lock;
  std::atomic<size_t> next{0};
  Clock::time_point start = Clock::now();
  std::vector<std::thread> senders;
  for (int s = 0; s < SENDERS; ++s) {
    senders.emplace_back([&] {
      for (size_t i = next++; i < replays.size(); i = next++) {
        Clock::time_point sent = Clock::now();
        int status =
            sendRequest(hall.port(), "POST", "/api/runs", runBody("Load", KEY, replays[i])).status;
        double latency = secondsSince(sent);
        std::lock_guard<std::mutex> hold(lock);
        load.latencies.push_back(latency);
        if (status == 201) ++load.taken;
      }
    });
  }
  for (std::thread& sender : senders)
    sender.join();
  load.seconds = secondsSince(start);
  std::sort(load.latencies.begin(), load.latencies.end());
  return load;
}

double percentile(const std::vector<double>& sorted, double share) {
  return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(share * sorted.size()))];
}

void report(const char* what, const Load& load, size_t runs, int verifiers, double bare) {
  double perVerifier = runs / load.seconds / verifiers;
  double barePerVerifier = runs / bare / verifiers;
  std::printf(
      "%-22s %4d/%zu taken  %7.1f runs/s per verifier  hall/bare %.2f  latency p50 %.0f ms, "
      "p90 %.0f ms, p99 %.0f ms\n",
      what, load.taken, runs, perVerifier, barePerVerifier / perVerifier,
      percentile(load.latencies, 0.5) * 1000, percentile(load.latencies, 0.9) * 1000,
      percentile(load.latencies, 0.99) * 1000);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 256;
  int verifiers = argc > 2 ? std::atoi(argv[2]) : 2;
  std::vector<std::string> replays = makeReplays(runs);
  HallEnvironment settings = {{"VORTANIX_HALL_VERIFIERS", std::to_string(verifiers)},
                              {"VORTANIX_HALL_QUEUE", "4096"},
                              {"VORTANIX_HALL_RUNS_PER_MINUTE", "0"}};
  double bareBefore = bareVerify(replays, verifiers);
  std::printf("%-22s %7.1f runs/s per verifier (%d at a time)\n", "bare --verify",
              runs / bareBefore / verifiers, verifiers);
  Load sqlite;
  {
    HallProcess hall(settings);
    sqlite = sendAll(hall, replays);
  }
  std::optional<Load> postgresql;
  if (ScratchPostgres::installed()) {
    ScratchPostgres cluster;
    HallProcess hall(settings, cluster.url());
    postgresql = sendAll(hall, replays);
  }
  // The bare verify again after, and the better of the two taken: the machine's other load
  // moves both.
  double bare = std::min(bareBefore, bareVerify(replays, verifiers));
  report("hall on SQLite", sqlite, replays.size(), verifiers, bare);
  if (postgresql) report("hall on PostgreSQL", *postgresql, replays.size(), verifiers, bare);
  return 0;
}

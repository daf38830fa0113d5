#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>

#include "hall/run_store.h"

// The runs in one SQLite file (write-ahead log, every commit synced), made with its folder
// when missing and readable by its owner only. One connection, one request at a time.
class SqliteStore : public RunStore {
 public:
  // Opens or makes the database at `path` and brings its schema up to date; throws StoreError.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;

  const char* kind() const override { return "sqlite"; }
  std::string secret() override;
  Stored store(const Submission& submission) override;
  std::optional<int64_t> findReplay(const std::string& digest) override;
  bool nameAllows(
      const std::string& nameFold,
      const std::function<bool(const std::string&, const std::string&)>& keyMatches) override;
  std::vector<RankedRun> board(Board which, int64_t limit, int64_t offset) override;
  int64_t count(Board which) override;
  std::optional<RankedRun> run(int64_t id, Board which) override;
  std::optional<std::string> replay(int64_t id) override;

 private:
  class Statement;

  void execute(const char* sql);
  void prepareSchema();
  std::optional<int64_t> findReplayLocked(const std::string& digest);
  int64_t rankOf(const StoredRun& run, Board which);

  std::mutex lock_;
  sqlite3* db_ = nullptr;
  std::string path_;
};

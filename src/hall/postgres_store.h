#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <pqxx/pqxx>
#include <string>
#include <vector>

#include "hall/run_store.h"

// The runs in a PostgreSQL database that several hall servers may share: a few connections,
// each made again when it breaks (the database restarted), so that the server serves again
// without a restart of its own.
class PostgresStore : public RunStore {
 public:
  // Connects to `url`, makes or upgrades the schema; throws StoreError.
  explicit PostgresStore(std::string url);

  const char* kind() const override { return "postgresql"; }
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
  // Runs `work` in a transaction on a free connection; a database failure becomes StoreError
  // and the connection is made again at its next use.
  template <typename Work>
  auto withTransaction(Work work);
  std::unique_ptr<pqxx::connection> connect();
  void prepareSchema(pqxx::connection& connection);

  std::string url_;
  std::mutex lock_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<pqxx::connection>> free_;
  int lent_ = 0;
};

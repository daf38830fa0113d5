#include "hall/sqlite_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

#include <cerrno>
#include <cstring>

#include "files/folders_down_to.h"
#include "hall/schema.h"

namespace {

// How long a statement waits for a lock another process holds.
constexpr int BUSY_MILLISECONDS = 5000;
constexpr size_t SECRET_SIZE = 32;

// Ranked best first: fewer frames, then fewer shield hits, then the earlier submission.
constexpr const char* BOARD_ORDER = " ORDER BY frames, shield_hits, submitted_ms, id";
constexpr const char* RUN_FIELDS =
    "SELECT id, name, frames, shield_hits, made_by, submitted_ms, live FROM runs";
// Runs ranked above the one given (frames, shield hits, submitted, id).
constexpr const char* BETTER_RUNS =
    "SELECT COUNT(*) FROM runs WHERE (?5 = 0 OR live = 1) AND (frames < ?1 OR (frames = ?1 AND "
    "(shield_hits < ?2 OR (shield_hits = ?2 AND (submitted_ms < ?3 OR (submitted_ms = ?3 AND id "
    "< ?4))))))";

}  // namespace

// A prepared statement, reset and freed when it goes.
class SqliteStore::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) fail();
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, int64_t value) {
    check(sqlite3_bind_int64(statement_, index, value));
    return *this;
  }
  Statement& bindText(int index, const std::string& text) {
    check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }
  Statement& bindBlob(int index, const std::string& bytes) {
    check(sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }
  // True while there is a row; throws on a failure (a constraint's included, when `constraint`
  // is null; else *constraint is set).
  bool step(bool* constraint = nullptr) {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    if (constraint && (code & 0xff) == SQLITE_CONSTRAINT) {
      *constraint = true;
      return false;
    }
    fail();
  }
  int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
  bool isNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  std::string bytes(int column) {
    const void* data = sqlite3_column_blob(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : "";
  }

 private:
  void check(int code) {
    if (code != SQLITE_OK) fail();
  }
  [[noreturn]] void fail() { throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

namespace {

StoredRun readRun(auto& row) {
  StoredRun run;
  run.id = row.integer(0);
  run.name = row.bytes(1);
  run.frames = row.integer(2);
  run.shieldHits = row.integer(3);
  if (!row.isNull(4)) run.madeBy = row.bytes(4);
  run.submittedMs = row.integer(5);
  run.live = row.integer(6) != 0;
  return run;
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
  std::string folder =
      path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
  if (!folder.empty()) {
    for (const std::string& step : foldersDownTo(folder)) {
      if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) {
        throw StoreError("cannot make the folder " + step + ": " + std::strerror(errno));
      }
    }
  }
  // The database holds the server's secret: its owner alone may read it (its log and shared
  // memory files take its permissions).
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw StoreError("cannot open " + path + ": " + std::strerror(errno));
  ::close(fd);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, BUSY_MILLISECONDS);
  try {
    // The write-ahead log, synced at every commit: a run is acknowledged once it is on disk.
    Statement(db_, "PRAGMA journal_mode=WAL").step();
    execute("PRAGMA synchronous=FULL");
    execute("PRAGMA foreign_keys=ON");
    prepareSchema();
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteStore::~SqliteStore() {
  sqlite3_close(db_);
}

void SqliteStore::execute(const char* sql) {
  Statement statement(db_, sql);
  while (statement.step()) {
  }
}

void SqliteStore::prepareSchema() {
  execute("BEGIN IMMEDIATE");
  try {
    bool made = Statement(db_,
                          "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                          "name = 'hall_schema'")
                    .step();
    if (!made) {
      for (std::string_view sql : schemaStatements(SqlDialect::SQLITE))
        execute(std::string(sql).c_str());
      Statement(db_, "INSERT INTO hall_schema (version) VALUES (?1)")
          .bind(1, SCHEMA_VERSION)
          .step();
      std::string secret(SECRET_SIZE, '\0');
      randombytes_buf(secret.data(), secret.size());
      Statement(db_, "INSERT INTO hall_secret (secret) VALUES (?1)").bindBlob(1, secret).step();
    } else {
      Statement version(db_, "SELECT version FROM hall_schema");
      int64_t found = version.step() ? version.integer(0) : 0;
      if (found < 1 || found > SCHEMA_VERSION) {
        throw StoreError("the database's schema is version " + std::to_string(found) +
                         "; this hall knows versions 1 to " + std::to_string(SCHEMA_VERSION));
      }
      for (int from = static_cast<int>(found); from < SCHEMA_VERSION; ++from) {
        for (std::string_view sql : upgradeStatements(SqlDialect::SQLITE, from))
          execute(std::string(sql).c_str());
      }
      Statement(db_, "UPDATE hall_schema SET version = ?1").bind(1, SCHEMA_VERSION).step();
    }
    execute("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::string SqliteStore::secret() {
  std::lock_guard<std::mutex> hold(lock_);
  Statement statement(db_, "SELECT secret FROM hall_secret");
  if (!statement.step()) throw StoreError("the database has no secret");
  return statement.bytes(0);
}

std::optional<int64_t> SqliteStore::findReplayLocked(const std::string& digest) {
  Statement statement(db_, "SELECT id FROM runs WHERE digest = ?1");
  statement.bindBlob(1, digest);
  if (!statement.step()) return std::nullopt;
  return statement.integer(0);
}

std::optional<int64_t> SqliteStore::findReplay(const std::string& digest) {
  std::lock_guard<std::mutex> hold(lock_);
  return findReplayLocked(digest);
}

bool SqliteStore::nameAllows(
    const std::string& nameFold,
    const std::function<bool(const std::string&, const std::string&)>& keyMatches) {
  std::lock_guard<std::mutex> hold(lock_);
  Statement statement(db_, "SELECT salt, key_hash FROM names WHERE fold = ?1");
  statement.bindText(1, nameFold);
  return !statement.step() || keyMatches(statement.bytes(0), statement.bytes(1));
}

Stored SqliteStore::store(const Submission& submission) {
  std::lock_guard<std::mutex> hold(lock_);
  execute("BEGIN IMMEDIATE");
  try {
    Stored stored;
    if (std::optional<int64_t> same = findReplayLocked(submission.digest)) {
      execute("ROLLBACK");
      return {StoreOutcome::SAME_REPLAY, *same};
    }
    Statement name(db_, "SELECT salt, key_hash FROM names WHERE fold = ?1");
    name.bindText(1, submission.nameFold);
    if (name.step()) {
      if (!submission.keyMatches(name.bytes(0), name.bytes(1))) {
        execute("ROLLBACK");
        return {StoreOutcome::NAME_TAKEN, 0};
      }
    } else {
      Statement(db_, "INSERT INTO names (fold, salt, key_hash) VALUES (?1, ?2, ?3)")
          .bindText(1, submission.nameFold)
          .bindBlob(2, submission.newSalt)
          .bindBlob(3, submission.newKeyHash)
          .step();
    }
    const StoredRun& run = submission.run;
    Statement insert(db_,
                     "INSERT INTO runs (digest, name_fold, name, frames, shield_hits, made_by, "
                     "submitted_ms, live, replay) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    insert.bindBlob(1, submission.digest)
        .bindText(2, submission.nameFold)
        .bindText(3, run.name)
        .bind(4, run.frames)
        .bind(5, run.shieldHits)
        .bind(7, run.submittedMs)
        .bind(8, run.live ? 1 : 0)
        .bindBlob(9, submission.replay);
    if (run.madeBy) insert.bindText(6, *run.madeBy);
    insert.step();
    stored.id = sqlite3_last_insert_rowid(db_);
    if (submission.ticket) {
      bool used = false;
      Statement(db_, "INSERT INTO used_tickets (ticket, run) VALUES (?1, ?2)")
          .bindText(1, *submission.ticket)
          .bind(2, stored.id)
          .step(&used);
      if (used) {
        execute("ROLLBACK");
        return {StoreOutcome::TICKET_USED, 0};
      }
    }
    execute("COMMIT");
    return stored;
  } catch (...) {
    // A failed commit (a full disk) leaves nothing: the transaction is undone whole.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

int64_t SqliteStore::rankOf(const StoredRun& run, Board which) {
  Statement better(db_, BETTER_RUNS);
  better.bind(1, run.frames)
      .bind(2, run.shieldHits)
      .bind(3, run.submittedMs)
      .bind(4, run.id)
      .bind(5, which == Board::LIVE ? 1 : 0);
  better.step();
  return better.integer(0) + 1;
}

std::vector<RankedRun> SqliteStore::board(Board which, int64_t limit, int64_t offset) {
  std::lock_guard<std::mutex> hold(lock_);
  std::string sql =
      std::string(RUN_FIELDS) + " WHERE (?1 = 0 OR live = 1)" + BOARD_ORDER + " LIMIT ?2 OFFSET ?3";
  Statement page(db_, sql.c_str());
  page.bind(1, which == Board::LIVE ? 1 : 0).bind(2, limit).bind(3, offset);
  std::vector<RankedRun> runs;
  while (page.step())
    runs.push_back({offset + static_cast<int64_t>(runs.size()) + 1, readRun(page)});
  return runs;
}

int64_t SqliteStore::count(Board which) {
  std::lock_guard<std::mutex> hold(lock_);
  Statement total(db_, "SELECT COUNT(*) FROM runs WHERE (?1 = 0 OR live = 1)");
  total.bind(1, which == Board::LIVE ? 1 : 0).step();
  return total.integer(0);
}

std::optional<RankedRun> SqliteStore::run(int64_t id, Board which) {
  std::lock_guard<std::mutex> hold(lock_);
  std::string sql = std::string(RUN_FIELDS) + " WHERE id = ?1";
  Statement found(db_, sql.c_str());
  found.bind(1, id);
  if (!found.step()) return std::nullopt;
  StoredRun stored = readRun(found);
  if (which == Board::LIVE && !stored.live) return std::nullopt;
  return RankedRun{rankOf(stored, which), stored};
}

std::optional<std::string> SqliteStore::replay(int64_t id) {
  std::lock_guard<std::mutex> hold(lock_);
  Statement found(db_, "SELECT replay FROM runs WHERE id = ?1");
  found.bind(1, id);
  if (!found.step()) return std::nullopt;
  return found.bytes(0);
}

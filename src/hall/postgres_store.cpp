/*
 * Keeps runs, names and used tickets in PostgreSQL through a small pool of connections shared by
 * the calling threads. The constructor makes or upgrades the schema before any statement is
 * prepared, then puts the first connection in the pool. Each public operation hands a lambda to
 * withTransaction, which borrows or opens a connection, runs the lambda in one transaction and
 * gives the connection back or drops it. A lambda that returns without committing is rolled back,
 * which the reads do as a matter of course and store relies on to undo a refused submission. The
 * pool's list and its count of lent connections are touched only under lock_.
 */
#include "hall/postgres_store.h"

#include <sodium.h>

#include "hall/schema.h"

namespace {

// Connections kept at most.
constexpr int CONNECTIONS = 8;
constexpr size_t SECRET_SIZE = 32;
// Taken while the schema is made or upgraded, so that servers starting at once take turns.
constexpr int64_t SCHEMA_LOCK = 0x766f7274;

constexpr const char* RUN_FIELDS =
    "SELECT id, name, frames, shield_hits, made_by, submitted_ms, live FROM runs";

// The prepared statements every connection has.
struct Prepared {
  const char* name;
  const char* sql;
};
// (NOT $1 OR live) lets every run through when the parameter is false and only live ones when it
// is true. "better" compares the same four columns in the same order as the ORDER BY of "board",
// so that a rank counted for one run agrees with its place in the list; id last leaves no ties. An
// insert that meets a conflict returns no row, which is how store learns of it.
const Prepared STATEMENTS[] = {
    {"find_replay", "SELECT id FROM runs WHERE digest = $1"},
    {"name_key", "SELECT salt, key_hash FROM names WHERE fold = $1"},
    {"add_name",
     "INSERT INTO names (fold, salt, key_hash) VALUES ($1, $2, $3) ON CONFLICT (fold) DO NOTHING"},
    {"add_run",
     "INSERT INTO runs (digest, name_fold, name, frames, shield_hits, made_by, submitted_ms, "
     "live, replay) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (digest) DO NOTHING "
     "RETURNING id"},
    {"use_ticket",
     "INSERT INTO used_tickets (ticket, run) VALUES ($1, $2) ON CONFLICT (ticket) DO NOTHING "
     "RETURNING ticket"},
    {"board",
     "SELECT id, name, frames, shield_hits, made_by, submitted_ms, live FROM runs WHERE "
     "(NOT $1 OR live) ORDER BY frames, shield_hits, submitted_ms, id LIMIT $2 OFFSET $3"},
    {"count", "SELECT COUNT(*) FROM runs WHERE (NOT $1 OR live)"},
    {"run",
     "SELECT id, name, frames, shield_hits, made_by, submitted_ms, live FROM runs WHERE id = $1"},
    {"better",
     "SELECT COUNT(*) FROM runs WHERE (NOT $5 OR live) AND (frames, shield_hits, submitted_ms, "
     "id) < ($1, $2, $3, $4)"},
    {"replay", "SELECT replay FROM runs WHERE id = $1"},
    {"secret", "SELECT secret FROM hall_secret"},
};

std::string bytesOf(const pqxx::field& field) {
  return pqxx::binarystring(field).str();
}

// Reads columns by position, so the select lists of "board" and "run" must keep this order.
// made_by is the one column allowed to be null.
StoredRun readRun(const pqxx::row& row) {
  StoredRun run;
  run.id = row[0].as<int64_t>();
  run.name = row[1].as<std::string>();
  run.frames = row[2].as<int64_t>();
  run.shieldHits = row[3].as<int64_t>();
  if (!row[4].is_null()) run.madeBy = bytesOf(row[4]);
  run.submittedMs = row[5].as<int64_t>();
  run.live = row[6].as<bool>();
  return run;
}

}  // namespace

PostgresStore::PostgresStore(std::string url) : url_(std::move(url)) {
  try {
    // connect() is not used here because the schema has to come between opening and preparing:
    // PostgreSQL looks up a statement's tables when it is prepared.
    std::unique_ptr<pqxx::connection> first = std::make_unique<pqxx::connection>(url_);
    prepareSchema(*first);
    for (const Prepared& statement : STATEMENTS)
      first->prepare(statement.name, statement.sql);
    free_.push_back(std::move(first));
  } catch (const pqxx::failure& fault) {
    throw StoreError(std::string("PostgreSQL: ") + fault.what());
  }
}

std::unique_ptr<pqxx::connection> PostgresStore::connect() {
  auto connection = std::make_unique<pqxx::connection>(url_);
  for (const Prepared& statement : STATEMENTS)
    connection->prepare(statement.name, statement.sql);
  return connection;
}

void PostgresStore::prepareSchema(pqxx::connection& connection) {
  pqxx::work work(connection);
  // Held until the transaction ends. A server that waited here looks for the table only
  // afterwards, so it finds the schema the other one committed.
  work.exec_params("SELECT pg_advisory_xact_lock($1)", SCHEMA_LOCK);
  // to_regclass gives null for a missing table, where selecting from it would raise an error and
  // abort the transaction.
  bool made = !work.exec("SELECT to_regclass('hall_schema') IS NULL")[0][0].as<bool>();
  if (!made) {
    for (std::string_view sql : schemaStatements(SqlDialect::POSTGRESQL))
      work.exec(std::string(sql));
    work.exec_params("INSERT INTO hall_schema (version) VALUES ($1)", SCHEMA_VERSION);
    // Made once, in the same transaction as the tables, so that servers sharing the database all
    // read the same secret.
    std::string secret(SECRET_SIZE, '\0');
    randombytes_buf(secret.data(), secret.size());
    work.exec_params("INSERT INTO hall_secret (secret) VALUES ($1)", pqxx::binarystring(secret));
  } else {
    pqxx::result version = work.exec("SELECT version FROM hall_schema");
    // An empty version table counts as 0 and is refused below, as is a version newer than this
    // program knows.
    int64_t found = version.empty() ? 0 : version[0][0].as<int64_t>();
    if (found < 1 || found > SCHEMA_VERSION) {
      throw StoreError("the database's schema is version " + std::to_string(found) +
                       "; this hall knows versions 1 to " + std::to_string(SCHEMA_VERSION));
    }
    // One step per version: from 1 to 3 the upgrades from 1 and from 2 run. At the current version
    // the loop does nothing.
    for (int from = static_cast<int>(found); from < SCHEMA_VERSION; ++from) {
      for (std::string_view sql : upgradeStatements(SqlDialect::POSTGRESQL, from))
        work.exec(std::string(sql));
    }
    work.exec_params("UPDATE hall_schema SET version = $1", SCHEMA_VERSION);
  }
  // Tables, version and secret appear together or not at all, as PostgreSQL also rolls back schema
  // changes.
  work.commit();
}

template <typename Work>
auto PostgresStore::withTransaction(Work work) {
  std::unique_ptr<pqxx::connection> connection;
  {
    std::unique_lock<std::mutex> hold(lock_);
    // Waits while nothing is idle and all 8 are lent. With 3 lent and none idle it goes on at
    // once, and a new connection is opened below.
    freed_.wait(hold, [this] { return !free_.empty() || lent_ + free_.size() < CONNECTIONS; });
    if (!free_.empty()) {
      connection = std::move(free_.back());
      free_.pop_back();
    }
    // Counted before the connection exists, so the place stays reserved while it is opened outside
    // the lock. Every way out from here must therefore call giveBack once.
    ++lent_;
  }
  // Back to the free ones when it still works; a broken one is dropped and made anew later.
  auto giveBack = [this](std::unique_ptr<pqxx::connection> kept) {
    std::lock_guard<std::mutex> hold(lock_);
    --lent_;
    if (kept && kept->is_open()) free_.push_back(std::move(kept));
    freed_.notify_one();
  };
  // The order of the handlers matters: broken_connection is a kind of failure and would be caught
  // by the more general handler if that came first.
  try {
    if (!connection || !connection->is_open()) connection = connect();
    // The transaction ends (committed, or rolled back) before its connection is given back.
    auto result = [&] {
      pqxx::work transaction(*connection);
      return work(transaction);
    }();
    giveBack(std::move(connection));
    return result;
  } catch (const pqxx::broken_connection& fault) {
    // The server went away: the other idle connections went with it.
    giveBack(nullptr);
    // Taken only after giveBack has let go of the same mutex, which one thread cannot lock twice.
    std::lock_guard<std::mutex> hold(lock_);
    free_.clear();
    throw StoreError(std::string("PostgreSQL: ") + fault.what());
  } catch (const pqxx::failure& fault) {
    // Anything else the database refused: the transaction is undone; the connection may be
    // in any state, so it is made again.
    giveBack(nullptr);
    throw StoreError(std::string("PostgreSQL: ") + fault.what());
  } catch (...) {
    // Errors thrown by the work itself, such as a StoreError, pass through unchanged, but the lent
    // place must still be freed.
    giveBack(nullptr);
    throw;
  }
}

std::string PostgresStore::secret() {
  return withTransaction([](pqxx::work& work) {
    pqxx::result found = work.exec_prepared("secret");
    if (found.empty()) throw StoreError("the database has no secret");
    return bytesOf(found[0][0]);
  });
}

std::optional<int64_t> PostgresStore::findReplay(const std::string& digest) {
  return withTransaction([&](pqxx::work& work) -> std::optional<int64_t> {
    pqxx::result found = work.exec_prepared("find_replay", pqxx::binarystring(digest));
    if (found.empty()) return std::nullopt;
    return found[0][0].as<int64_t>();
  });
}

bool PostgresStore::nameAllows(
    const std::string& nameFold,
    const std::function<bool(const std::string&, const std::string&)>& keyMatches) {
  return withTransaction([&](pqxx::work& work) {
    pqxx::result found = work.exec_prepared("name_key", nameFold);
    // A name nobody has yet is allowed. Nothing is reserved by this, so store compares the key
    // again.
    return found.empty() || keyMatches(bytesOf(found[0][0]), bytesOf(found[0][1]));
  });
}

// Only the ADDED path commits. Each other outcome returns with the transaction open, and its
// rollback takes back a name or run inserted on the way.
Stored PostgresStore::store(const Submission& submission) {
  return withTransaction([&](pqxx::work& work) -> Stored {
    // Sent as binary: a plain string parameter is text, which cannot carry a zero byte.
    pqxx::binarystring digest(submission.digest);
    pqxx::result same = work.exec_prepared("find_replay", digest);
    if (!same.empty()) return {StoreOutcome::SAME_REPLAY, same[0][0].as<int64_t>()};
    // A name made by another server at the same moment is waited for, then compared.
    work.exec_prepared("add_name", submission.nameFold, pqxx::binarystring(submission.newSalt),
                       pqxx::binarystring(submission.newKeyHash));
    // Read back whether or not the insert did anything: a new name gives the salt and hash just
    // added, an existing one those of its owner.
    pqxx::result name = work.exec_prepared("name_key", submission.nameFold);
    if (name.empty() || !submission.keyMatches(bytesOf(name[0][0]), bytesOf(name[0][1]))) {
      return {StoreOutcome::NAME_TAKEN, 0};
    }
    const StoredRun& run = submission.run;
    pqxx::binarystring replay(submission.replay);
    // The same replay stored by another server at the same moment: its insert is waited for,
    // and this one does nothing.
    pqxx::result added =
        run.madeBy
            ? work.exec_prepared("add_run", digest, submission.nameFold, run.name, run.frames,
                                 run.shieldHits, pqxx::binarystring(*run.madeBy), run.submittedMs,
                                 run.live, replay)
            : work.exec_prepared("add_run", digest, submission.nameFold, run.name, run.frames,
                                 run.shieldHits, nullptr, run.submittedMs, run.live, replay);
    if (added.empty()) {
      pqxx::result other = work.exec_prepared("find_replay", digest);
      return {StoreOutcome::SAME_REPLAY, other.empty() ? 0 : other[0][0].as<int64_t>()};
    }
    int64_t id = added[0][0].as<int64_t>();
    // A submission without a ticket skips this. With one, an empty result means that the ticket
    // was spent before, and the run added above is rolled back.
    if (submission.ticket && work.exec_prepared("use_ticket", *submission.ticket, id).empty()) {
      return {StoreOutcome::TICKET_USED, 0};
    }
    // Acknowledged only after the commit, which PostgreSQL makes once it is on disk.
    work.commit();
    return {StoreOutcome::ADDED, id};
  });
}

std::vector<RankedRun> PostgresStore::board(Board which, int64_t limit, int64_t offset) {
  return withTransaction([&](pqxx::work& work) {
    std::vector<RankedRun> runs;
    // Ranks go on from the offset: with offset 20 the first row is 21 and the second 22.
    for (const pqxx::row& row : work.exec_prepared("board", which == Board::LIVE, limit, offset))
      runs.push_back({offset + static_cast<int64_t>(runs.size()) + 1, readRun(row)});
    return runs;
  });
}

int64_t PostgresStore::count(Board which) {
  return withTransaction([&](pqxx::work& work) {
    return work.exec_prepared("count", which == Board::LIVE)[0][0].as<int64_t>();
  });
}

std::optional<RankedRun> PostgresStore::run(int64_t id, Board which) {
  return withTransaction([&](pqxx::work& work) -> std::optional<RankedRun> {
    pqxx::result found = work.exec_prepared("run", id);
    if (found.empty()) return std::nullopt;
    StoredRun stored = readRun(found[0]);
    // A run that is not live has no place on the live board, so it is treated as absent there.
    if (which == Board::LIVE && !stored.live) return std::nullopt;
    int64_t better = work.exec_prepared("better", stored.frames, stored.shieldHits,
                                        stored.submittedMs, stored.id, which == Board::LIVE)[0][0]
                         .as<int64_t>();
    // The rank is one more than the number of better runs on the same board: three better ones
    // make it fourth.
    return RankedRun{better + 1, stored};
  });
}

std::optional<std::string> PostgresStore::replay(int64_t id) {
  return withTransaction([&](pqxx::work& work) -> std::optional<std::string> {
    pqxx::result found = work.exec_prepared("replay", id);
    if (found.empty()) return std::nullopt;
    return bytesOf(found[0][0]);
  });
}

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The two boards: every verified win, and the wins played from a ticket.
enum class Board { OPEN, LIVE };

// A run on the boards, as stored.
struct StoredRun {
  int64_t id = 0;
  std::string name;  // as sent
  int64_t frames = 0;
  int64_t shieldHits = 0;
  std::optional<std::string> madeBy;
  int64_t submittedMs = 0;  // milliseconds since 1970 (UTC)
  bool live = false;
};

// A run with its rank on a board (from 1).
struct RankedRun {
  int64_t rank = 0;
  StoredRun run;
};

// A verified win to store, with its name's key.
struct Submission {
  StoredRun run;
  std::string nameFold;  // the name as names are compared
  std::string digest;    // of the replay's bytes: the same bytes are the same replay
  std::string replay;
  // The salt and hash stored when the name is new.
  std::string newSalt;
  std::string newKeyHash;
  // Whether the sent key is the one bound to the name, from the stored salt and hash.
  std::function<bool(const std::string& salt, const std::string& keyHash)> keyMatches;
  // A live run's ticket, used up by the run.
  std::optional<std::string> ticket;
};

enum class StoreOutcome { ADDED, SAME_REPLAY, NAME_TAKEN, TICKET_USED };

struct Stored {
  StoreOutcome outcome = StoreOutcome::ADDED;
  int64_t id = 0;  // the run added, or the one with the same replay
};

// The database could not do what was asked (gone, full, broken); nothing was half-written.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the hall keeps its runs: one schema, in SQLite or PostgreSQL. Every method may be
// called from any thread and throws StoreError when the database fails.
class RunStore {
 public:
  virtual ~RunStore() = default;

  // "sqlite" or "postgresql".
  virtual const char* kind() const = 0;
  // The server's secret (keys' hashes, tickets' signatures), made on the first start.
  virtual std::string secret() = 0;

  // Stores the run unless its replay is there already, its name is bound to another key or
  // its ticket was used. ADDED is answered only once the run is on disk.
  virtual Stored store(const Submission& submission) = 0;
  // The run with these bytes, if any.
  virtual std::optional<int64_t> findReplay(const std::string& digest) = 0;
  // Whether a run under this name could be stored with the key (the name is free or the key
  // is its own).
  virtual bool nameAllows(
      const std::string& nameFold,
      const std::function<bool(const std::string&, const std::string&)>& keyMatches) = 0;

  // A page of a board, best first.
  virtual std::vector<RankedRun> board(Board which, int64_t limit, int64_t offset) = 0;
  virtual int64_t count(Board which) = 0;
  // A run and its rank on `which`.
  virtual std::optional<RankedRun> run(int64_t id, Board which) = 0;
  // A run's replay, exactly as sent.
  virtual std::optional<std::string> replay(int64_t id) = 0;
};

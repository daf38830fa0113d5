#include "hall/schema.h"

std::vector<std::string_view> schemaStatements(SqlDialect dialect) {
  bool sqlite = dialect == SqlDialect::SQLITE;
  return {
      "CREATE TABLE hall_schema (version INTEGER NOT NULL)",
      // The secret the server made on its first start, shared by every server of a database.
      sqlite ? "CREATE TABLE hall_secret (secret BLOB NOT NULL)"
             : "CREATE TABLE hall_secret (secret BYTEA NOT NULL)",
      // A name's first run binds it to a key, kept as a salted hash; `fold` is the name as
      // names are compared.
      sqlite ? "CREATE TABLE names (fold TEXT PRIMARY KEY, salt BLOB NOT NULL, "
               "key_hash BLOB NOT NULL)"
             : "CREATE TABLE names (fold TEXT PRIMARY KEY, salt BYTEA NOT NULL, "
               "key_hash BYTEA NOT NULL)",
      sqlite ? "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, "
               "digest BLOB NOT NULL UNIQUE, name_fold TEXT NOT NULL REFERENCES names(fold), "
               "name TEXT NOT NULL, frames INTEGER NOT NULL, shield_hits INTEGER NOT NULL, "
               "made_by TEXT, submitted_ms INTEGER NOT NULL, live INTEGER NOT NULL, "
               "replay BLOB NOT NULL)"
             : "CREATE TABLE runs (id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
               "digest BYTEA NOT NULL UNIQUE, name_fold TEXT NOT NULL REFERENCES names(fold), "
               "name TEXT NOT NULL, frames BIGINT NOT NULL, shield_hits BIGINT NOT NULL, "
               "made_by BYTEA, submitted_ms BIGINT NOT NULL, live BOOLEAN NOT NULL, "
               "replay BYTEA NOT NULL)",
      "CREATE INDEX runs_open_rank ON runs (frames, shield_hits, submitted_ms, id)",
      "CREATE INDEX runs_live_rank ON runs (live, frames, shield_hits, submitted_ms, id)",
      // Tickets used by a live run: each is good for one.
      sqlite ? "CREATE TABLE used_tickets (ticket TEXT PRIMARY KEY, run INTEGER NOT NULL)"
             : "CREATE TABLE used_tickets (ticket TEXT PRIMARY KEY, run BIGINT NOT NULL)",
  };
}

std::vector<std::string_view> upgradeStatements(SqlDialect, int) {
  return {};
}

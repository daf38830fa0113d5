#include "hall/store_opening.h"

#include "hall/sqlite_store.h"
#ifdef VORTANIX_HALL_POSTGRESQL
#include "hall/postgres_store.h"
#endif

namespace {

constexpr std::string_view SQLITE_PREFIX = "sqlite:";

}  // namespace

std::unique_ptr<RunStore> openStore(const std::string& url) {
  if (url.starts_with(SQLITE_PREFIX)) {
    return std::make_unique<SqliteStore>(url.substr(SQLITE_PREFIX.size()));
  }
#ifdef VORTANIX_HALL_POSTGRESQL
  return std::make_unique<PostgresStore>(url);
#else
  throw StoreError("this hall was built without PostgreSQL");
#endif
}

std::string describeDatabase(const std::string& url) {
  if (url.starts_with(SQLITE_PREFIX)) return url;
  // postgresql://user:password@host/...: the password is left out.
  size_t scheme = url.find("://");
  size_t at = url.find('@', scheme == std::string::npos ? 0 : scheme + 3);
  if (scheme == std::string::npos || at == std::string::npos) return url;
  size_t colon = url.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return url;
  return url.substr(0, colon) + url.substr(at);
}

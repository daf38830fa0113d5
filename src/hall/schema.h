#pragma once

#include <string_view>
#include <vector>

// The version of the hall's tables that this build makes and reads. A database of an older
// version is brought up to this one by the server itself; a newer one is refused.
constexpr int SCHEMA_VERSION = 1;

// The statements that make version 1 from nothing, in each database's own words.
enum class SqlDialect { SQLITE, POSTGRESQL };
std::vector<std::string_view> schemaStatements(SqlDialect dialect);
// The statements that bring version `from` to `from + 1` (none yet: version 1 is the first).
std::vector<std::string_view> upgradeStatements(SqlDialect dialect, int from);

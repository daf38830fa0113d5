#pragma once

#include <memory>
#include <string>

#include "hall/run_store.h"

// The store a --database URL names: "sqlite:PATH" or "postgresql://...". Throws StoreError.
std::unique_ptr<RunStore> openStore(const std::string& url);
// The database as the serving line shows it: a PostgreSQL URL without its password.
std::string describeDatabase(const std::string& url);

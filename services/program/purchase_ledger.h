#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bloomlet::services {

// The purchase ledger of the couple of the user `name` (login or in-game
// name, without letter case) in the database at `database` (a SQLite file
// or a PostgreSQL connection string), one line a
// purchase, oldest first: where the Dens and the Cash went. Throws
// std::runtime_error for a missing database, an unknown user or one without
// a couple.
std::vector<std::string> DescribeCoupleLedger(const std::string& database, std::string_view name);

}  // namespace bloomlet::services

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/store/account_store.h"
#include "services/store/relay_ticket_store.h"
#include "services/store/store_database.h"
#include "services/store/store_options.h"
#include "services/store/store_records.h"
#include "services/store/token_store.h"

namespace bloomlet::services {

// The services' persistent state in one database (a SQLite file, WAL journal
// and synchronous=FULL, or PostgreSQL), by domain: accounts and couples (Accounts()), sessions,
// keys and one-time tokens (Tokens()), relay tickets (RelayTickets()); and
// here analytics records, settings and upkeep. The gardens are GardenStore's.
//
// Every operation that changes something has committed it, durably, before it
// returns; a caller may acknowledge the change to its peer at once. SQL uses
// bound parameters only.
//
// Threads: the domains share one connection behind one mutex and are safe to
// share between threads. Several Stores (in one or more processes) may open
// the same database; SQLite's locking, or on PostgreSQL one advisory lock,
// orders their writers.
//
// Failures of the database itself throw StoreError (database.h).
class Store {
 public:
  explicit Store(StoreOptions options);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  UnixSeconds Now() const { return database_.Now(); }
  const std::string& Path() const { return database_.Options().path; }

  AccountStore& Accounts() { return accounts_; }
  const AccountStore& Accounts() const { return accounts_; }
  TokenStore& Tokens() { return tokens_; }
  const TokenStore& Tokens() const { return tokens_; }
  RelayTicketStore& RelayTickets() { return relayTickets_; }

  // ---- analytics (the newest StoreOptions::analyticsLimit are kept)
  void RecordAnalytics(std::string_view userSN, std::string_view userName);
  std::vector<AnalyticsRecord> ListAnalytics() const;

  // ---- settings (small named values: maintenance notice, garden clock)
  std::optional<std::string> GetSetting(std::string_view key) const;
  void SetSetting(std::string_view key, std::string_view value);
  void ClearSetting(std::string_view key);

  // Deletes expired keys, tickets and sessions, and old analytics records.
  void PurgeExpired();

 private:
  StoreDatabase database_;
  AccountStore accounts_;
  TokenStore tokens_;
  RelayTicketStore relayTickets_;
};

}  // namespace bloomlet::services

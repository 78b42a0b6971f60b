#include "services/program/purchase_ledger.h"

#include <filesystem>
#include <stdexcept>

#include "services/garden_server/garden_messages.h"
#include "services/store/database.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"

namespace bloomlet::services {
namespace {

std::string NameOf(const Store& store, std::uint32_t userSN) {
  const std::optional<Account> account = store.Accounts().Find(userSN);
  return account ? account->userName : "user " + std::to_string(userSN);
}

std::string Describe(const Store& store, const GardenPurchase& p) {
  std::string line = ExpiryText(p.gardenTime) + "  " + NameOf(store, p.userSN) + "  item " +
                     std::to_string(p.dwItemSN) + " x" + std::to_string(p.count) + ", period " +
                     std::to_string(p.period) + ", " + std::to_string(p.price) + " " +
                     CurrencyName(p.currency) + ":";
  if (p.currency == PurchaseCurrency::kBankDens) {
    return line + " " + std::to_string(p.bankDens) + " Dens of the couple bank book";
  }
  if (p.currency == PurchaseCurrency::kCash) {
    return line + " " + std::to_string(p.spent.cash) + " Cash, " +
           std::to_string(p.spent.eventCash) + " Event Cash";
  }
  return line + " " + std::to_string(p.spent.den) + " Dens";
}

}  // namespace

std::vector<std::string> DescribeCoupleLedger(const std::string& database, std::string_view name) {
  if (!IsPostgresLocator(database) && !std::filesystem::exists(database)) {
    throw std::runtime_error("no database at " + database);
  }
  StoreOptions options;
  options.path = database;
  const Store store(options);
  std::optional<Account> account = store.Accounts().FindByName(name);
  if (!account) {
    account = store.Accounts().FindByGameName(name);
  }
  if (!account) {
    throw std::runtime_error("no user " + std::string(name));
  }
  const std::optional<Couple> couple = store.Accounts().FindCoupleOf(account->userSN);
  if (!couple) {
    throw std::runtime_error(account->userName + " has no couple");
  }
  std::vector<std::string> lines;
  for (const GardenPurchase& purchase : GardenStore(options.path).Purchases(couple->weddingSN)) {
    lines.push_back(Describe(store, purchase));
  }
  return lines;
}

}  // namespace bloomlet::services

#pragma once

// The fixture of the bank book, slot machine and love check tests: the rules
// fixture's couple holding the bank book (367) and the love check (214), with
// wallets the tests set.

#include <string>

#include "garden_rules_fixture.h"
#include "services/store/sqlite_database.h"

namespace bloomlet::services::testing {

inline GardenState GoodsGarden() {
  GardenState garden = TestGarden();
  garden.dwGardenPoint = 340;  // one normal recharge a day
  garden.myItem = {{214, 0}, {367, 0}};
  garden.dwCoupleBankSN = 77;
  return garden;
}

class CoupleGoodsTest : public GardenRulesTest {
 protected:
  CoupleGoodsTest() { Put(GoodsGarden()); }

  void Put(const GardenState& garden) { GardenStore(Path()).Replace(wedding_, garden); }

  void SetWallet(std::uint32_t userSN, std::uint32_t den, std::uint32_t cash = 0) {
    SqliteDatabase db(Path());
    db.Prepare("UPDATE accounts SET den = ?, cash = ? WHERE user_sn = ?")
        .Bind(1, den)
        .Bind(2, cash)
        .Bind(3, userSN)
        .Run();
  }
  Wallet WalletOf(std::uint32_t userSN) {
    return GardenStore(Path()).WalletOf(userSN).value_or(Wallet{});
  }
  std::uint32_t CouplePoints() { return world_.store().Accounts().FindCouple(wedding_)->coupleExp; }

  // Both partners leave, the server stops, `garden` is stored, the server
  // starts again with `rules` and both enter.
  void Restart(const GardenState& garden, const GardenRules& rules = Calm()) {
    romeo.reset();
    juliet.reset();
    server_.reset();
    Put(garden);
    Start(rules);
    EnterBoth();
  }

  // Each partner's messages until both are quiet, by result byte of `opcode`;
  // other opcodes are kept aside in `others`.
  struct Results {
    int served = 0;
    int refused = 0;
    std::uint8_t refusal = 0;
  };
  Results Collect(std::uint8_t opcode) {
    Results results;
    for (GardenClient* partner : {romeo.get(), juliet.get()}) {
      while (const std::optional<Bytes> next = partner->Next(500ms)) {
        if ((*next)[3] != opcode) {
          continue;
        }
        if ((*next)[4] == 0) {
          ++results.served;
        } else {
          ++results.refused;
          results.refusal = (*next)[4];
        }
      }
    }
    return results;
  }
};

}  // namespace bloomlet::services::testing

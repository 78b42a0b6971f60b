// The slot machine: its counters and the king worm state that comes with
// them (106), normal and golden spins (107, 116) and recharges (117).

#include "garden_protocol/slot_machine_handlers.h"

#include <cstdint>
#include <string>

#include "access/dz_server_info.h"
#include "access/i_couple_point_view.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_bug_manager.h"
#include "garden_protocol/i_couple_market.h"
#include "garden_protocol/i_gachapon_manager.h"
#include "garden_protocol/i_garden_counters.h"
#include "garden_protocol/i_reward_display.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/mark_bank_gacha_messages.h"

namespace bloomlet::garden {

namespace {

// The one nonzero result of the counters' answer that is dropped without a message.
constexpr std::uint8_t kIgnored = wire::GardenResult::KingWormInfoIgnored;
// A win with this SN is an amount of points, not an item: its count is added to the couple's
// points and no bag is touched.
constexpr std::uint32_t kCouplePointsSN = 6929;
constexpr const char* kKingWormText = "The slot machine let a King Worm out into your garden!";
constexpr std::uint32_t kNutrientSN = 14;
constexpr std::uint32_t kRevivalSN = 15;
constexpr std::uint32_t kTimedGoodSN = 99;
constexpr std::uint32_t kBagSeedSN = 270;
// The reward type byte of a win. It decides between the two reward displays and whether a win of
// SN 0 means the king worm.
constexpr std::uint8_t kAvatarItem = 1;
constexpr std::uint8_t kGardenGood = 0;

// Both ends belong to the range: 371 to 374 accepts 371 and 374 but not 375.
bool InRange(std::uint32_t sn, std::uint32_t first, std::uint32_t last) {
  return sn >= first && sn <= last;
}

// What a spin won, with the machine's spins left.
struct GachaWin {
  std::uint8_t spinsLeft = 0;
  std::uint8_t byGachaRewardType = 0;
  std::uint32_t dwGachaItemSN = 0;
  std::uint32_t dwGachaDuration = 0;
  std::uint32_t dwGachaItemCount = 0;

  // SN 0 is left out because with the garden type it stands for the king worm, which must not
  // enter a bag.
  bool IsGardenGood() const { return dwGachaItemSN != 0 && byGachaRewardType == kGardenGood; }
};

// Both spin answers name their reward fields alike but their spin counts differently, so the
// caller passes the count in.
template <typename Answer>
GachaWin WinOf(const Answer& answer, std::uint8_t spinsLeft) {
  return {spinsLeft, answer.byGachaRewardType, answer.dwGachaItemSN, answer.dwGachaDuration,
          answer.dwGachaItemCount};
}

void AddCouplePoints(GardenServerManager& garden, std::uint32_t points) {
  if (access::DZServerInfo* profile = garden.Profile()) {
    // The scope ends before the view is told, so the lock is not held during the screen update.
    const auto lock = profile->Lock();
    profile->userInfo.dwCoupleExp += points;
  }
  garden.scene().Use<access::ICouplePointView>(
      [](access::ICouplePointView& view) { view.UpdateCouplePoint(); });
}

// Appends a new entry at each win, with the duration from the answer and no expiry text; an entry
// already in the list is left as it is.
void AppendTimedGood(GardenServerManager& garden, const GachaWin& win) {
  garden.myItem.push_back({kTimedGoodSN, std::string(), win.dwGachaDuration});
}

void ResetMachine(engine::Scene& scene) {
  scene.Use<IGachaponManager>([](IGachaponManager& machine) { machine.ResetGachapon(); });
}

// Ends in one of three ways: a refreshed count for the partner's spin, the king worm message, or
// the reward panel. Call it after the win is stored, as the handlers do.
void ShowWin(GardenServerManager& garden, const GachaWin& win) {
  engine::Scene& scene = garden.scene();
  // The partner's spin: the shared counters change, the screen stays as it is.
  if (IGachaponManager* machine = scene.Find<IGachaponManager>();
      machine != nullptr && !machine->AwaitsSpinResult()) {
    // Reached when a machine is on screen but waits for no result. If no machine is found, the
    // code goes on and shows the win.
    machine->UpdateGachaCountText();
    return;
  }
  // A garden good of SN 0 is no good but the king worm, which the counters'
  // answer brings onto the field: no reward to show.
  if (win.dwGachaItemSN == 0 && win.byGachaRewardType != kAvatarItem) {
    // The machine was waiting for this spin, so it is reset even though there is no reward to
    // show.
    ResetMachine(scene);
    garden.ShowMessage(kKingWormText, true);
    return;
  }
  const RewardType type =
      win.byGachaRewardType == kAvatarItem ? RewardType::Item : RewardType::Garden;
  // Captures by reference, so the panel must be served before this function returns.
  scene.Use<IRewardDisplay>([&](IRewardDisplay& panel) {
    panel.GainGachaReward(type, win.dwGachaItemSN, win.dwGachaDuration, win.dwGachaItemCount);
  });
  // The reset ends the wait for the spin's result; the machine is then suspended, after the panel
  // has been given the reward.
  scene.Use<IGachaponManager>([](IGachaponManager& machine) {
    machine.ResetGachapon();
    machine.SuspendGacha();
  });
}

// Two result codes mean the same to the player, so both lead to the same message and a zeroed
// counter.
bool IsNoSpins(std::uint8_t result) {
  return result == wire::GardenResult::NoSpins || result == wire::GardenResult::NoSpinsLeft;
}

// A refused spin: no spins left zeroes the machine's counter.
void RefuseSpin(GardenServerManager& garden, const GardenMessage& message, std::uint8_t result,
                std::uint8_t UserGardenInfo::*spins, const char* prefix) {
  // The closure keeps the prefix as a bare pointer, so callers must pass text that outlives the
  // call; both pass string literals.
  garden.Apply(message, [&garden, result, spins, prefix] {
    if (IsNoSpins(result)) {
      // The pointer to member picks the counter: the normal spin passes byGachaCount and the
      // golden one byGachaGoldCount, so the other machine's spins stay untouched.
      garden.gardenInfo.*spins = 0;
      ResetMachine(garden.scene());
      garden.ShowErrorMessage("Insufficient Spins!", true);
      return;
    }
    // Other refusals leave the spin count alone but still reset the machine, which would otherwise
    // keep waiting for a result.
    ResetMachine(garden.scene());
    garden.ShowMessage(WithCode(prefix, result), true);
  });
}

// The first matching branch wins, so the fixed SNs are tested before the bank flag. SN 93 goes to
// the management bag and SN 270 to the seeds, whatever CarriesCoupleBank says.
void KeepGoldenWin(GardenServerManager& garden, const GachaWin& win,
                   const wire::GachaGoldenRewardAnswer& answer) {
  const std::uint32_t sn = win.dwGachaItemSN;
  const std::uint32_t count = win.dwGachaItemCount;
  engine::Scene& scene = garden.scene();
  if (sn == kNutrientSN) {
    ++garden.gardenInfo.dwVitaminCount;
    scene.Use<IGardenCounters>([](IGardenCounters& counters) { counters.UpdateNutrientCount(); });
  } else if (sn == kRevivalSN) {
    AddToBag(garden.myManagement, sn, count);
    scene.Use<IGardenCounters>([](IGardenCounters& counters) { counters.UpdateRevivalCount(); });
  } else if (InRange(sn, 92, 95) || InRange(sn, 371, 374)) {
    AddToBagAndSort(garden.myManagement, sn, count);
  } else if (sn == kTimedGoodSN) {
    AppendTimedGood(garden, win);
  } else if (sn == kBagSeedSN) {
    AddToBag(garden.mySeed, sn, count);
  } else if (answer.CarriesCoupleBank()) {
    // The bank is marked as owned, and its details requested, on condition that the refresh of the
    // timed list reports true.
    if (RefreshSpecialItem(garden.myItem, sn, answer.dwRemainHour, answer.szExpiryDate)) {
      garden.gardenInfo.IsHaveCoupleBank = true;
      garden.SendRequestCoupleBankInfo(0);
    }
  } else {
    // The catch-all: a golden garden good that no earlier branch claims is treated as an
    // accessory.
    AddToBag(garden.myAccessories, sn, count);
  }
}

// Carries the answer's counters into the closure by value, without the rest of the message.
struct GachaCounters {
  std::uint8_t byGachaCount = 0;
  std::uint8_t byKingWorm = 0;
  std::uint8_t bykingWorm2 = 0;
  std::uint8_t byGachaGoldCount = 0;
  std::uint8_t byGachaRecharge = 0;
  std::uint8_t byGachaGoldRecharge = 0;
};

}  // namespace

void GardenPacket106_GachaKingWormInfo(GardenServerManager& garden, GardenMessage& message) {
  wire::GachaKingWormInfoAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result == kIgnored) {
    // Returns before Apply, so neither the counters nor the screen change.
    return;
  }
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Gacha King Worm Info] Code ", result), true);
    });
    return;
  }
  GachaCounters counters;
  counters.byGachaCount = answer.byGachaCount;
  counters.byKingWorm = answer.byKingWorm;
  counters.bykingWorm2 = answer.bykingWorm2;
  counters.byGachaGoldCount = answer.byGachaGoldCount;
  counters.byGachaRecharge = answer.byGachaRecharge;
  counters.byGachaGoldRecharge = answer.byGachaGoldRecharge;
  garden.Apply(message, [&garden, counters] {
    UserGardenInfo& info = garden.gardenInfo;
    // The counters are absolute values and replace the old ones, so a repeated answer does no harm
    // to the counts.
    info.byGachaCount = counters.byGachaCount;
    info.byKingWorm = counters.byKingWorm;
    info.bykingWorm2 = counters.bykingWorm2;
    info.byGachaGoldCount = counters.byGachaGoldCount;
    info.byGachaRecharge = counters.byGachaRecharge;
    info.byGachaGoldRecharge = counters.byGachaGoldRecharge;
    engine::Scene& scene = garden.scene();
    // The bugs are told when at least one worm is out. With both at 0 no call is made, so this
    // answer does not take a worm off the field.
    if (counters.byKingWorm != 0 || counters.bykingWorm2 != 0) {
      scene.Use<IBugManager>([&counters](IBugManager& bugs) {
        // Both worms go in one call: byKingWorm 1 and bykingWorm2 0 give true and false.
        bugs.KingWormFound(counters.byKingWorm != 0, counters.bykingWorm2 != 0);
      });
    }
    // Comes after gardenInfo has its new counts, and runs with or without a king worm.
    scene.Use<IGachaponManager>([](IGachaponManager& machine) { machine.UpdateGachaCountText(); });
  });
}

void GardenPacket107_GachaReward(GardenServerManager& garden, GardenMessage& message) {
  wire::GachaRewardAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    RefuseSpin(garden, message, answer.result, &UserGardenInfo::byGachaCount,
               "[Garden Server] [Gacha Reward] Code ");
    return;
  }
  const GachaWin win = WinOf(answer, answer.byGachaCount);
  garden.Apply(message, [&garden, win] {
    // Stored for both partners' spins and before ShowWin, which may refresh the count on screen.
    garden.gardenInfo.byGachaCount = win.spinsLeft;
    const std::uint32_t sn = win.dwGachaItemSN;
    // The points are tested before the garden goods, because their SN is not 0 and would pass
    // IsGardenGood with the garden type.
    if (sn == kCouplePointsSN) {
      AddCouplePoints(garden, win.dwGachaItemCount);
    } else if (win.IsGardenGood()) {
      if (sn == kTimedGoodSN) {
        AppendTimedGood(garden, win);
      } else if (InRange(sn, 371, 374)) {
        AddToBagAndSort(garden.myManagement, sn, win.dwGachaItemCount);
      }
    }
    ShowWin(garden, win);
  });
}

void GardenPacket116_GachaGoldenReward(GardenServerManager& garden, GardenMessage& message) {
  wire::GachaGoldenRewardAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    RefuseSpin(garden, message, answer.result, &UserGardenInfo::byGachaGoldCount,
               "[Garden Server] [Gacha Golden Reward] Code ");
    return;
  }
  const GachaWin win = WinOf(answer, answer.byGachaGoldCount);
  // The answer is captured beside the win because KeepGoldenWin also needs the remaining hours,
  // the expiry text and the bank flag.
  garden.Apply(message, [&garden, win, answer] {
    garden.gardenInfo.byGachaGoldCount = win.spinsLeft;
    // Must stay ahead of IsGardenGood: with the garden type, the points would otherwise fall
    // through KeepGoldenWin into the accessories.
    if (win.dwGachaItemSN == kCouplePointsSN) {
      AddCouplePoints(garden, win.dwGachaItemCount);
    } else if (win.IsGardenGood()) {
      KeepGoldenWin(garden, win, answer);
    }
    ShowWin(garden, win);
  });
}

// A shortage is said by the machine or the market, another refusal by its code, and a success
// stores the purse and asks for the garden's data.
void GardenPacket117_RefilGacha(GardenServerManager& garden, GardenMessage& message) {
  wire::RefilGachaAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result == wire::GardenResult::NotEnoughDens || result == wire::GardenResult::NotEnoughCash) {
    // Points at a string literal, so the closure may keep the pointer after this function has
    // returned.
    const char* text =
        result == wire::GardenResult::NotEnoughDens ? "Insufficient DENS." : "Insufficient Cash.";
    garden.Apply(message, [&garden, text] {
      // The market's notice stands in the market: the open machine says it.
      bool said = false;
      // The flag stays false when no machine is there to ask or when the machine does not take the
      // text; the market then shows it.
      garden.scene().Use<IGachaponManager>(
          [text, &said](IGachaponManager& machine) { said = machine.ShowRechargeRefusal(text); });
      if (!said) {
        garden.scene().Use<ICoupleMarket>([text](ICoupleMarket& market) {
          market.LoadPurchaseMessage(PurchaseMessage::Error, text, MarketTab::Null, 0);
        });
      }
    });
    return;
  }
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Refil Gacha] Code ", result), true);
    });
    return;
  }
  garden.Apply(message, [&garden, answer] {
    if (access::DZServerInfo* profile = garden.Profile()) {
      const auto lock = profile->Lock();
      // The three balances replace the old ones, as they are what is left after the recharge.
      profile->userInfo.dwUserDen = answer.dwUserDen;
      profile->userInfo.dwUserCash = answer.dwUserCash;
      profile->userInfo.dwUserEventCash = answer.dwUserEventCash;
    }
    // No spin count is written here; new garden info is requested instead.
    garden.SendRequestNewGardenInfo();
    garden.ShowMessage("Recharge success.", true);
  });
}

}  // namespace bloomlet::garden

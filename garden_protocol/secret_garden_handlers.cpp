// The handlers of the secret garden: LoadSecretGarden (44), ExitSecretGarden
// (46), AcceptUseSecretGarden (47), SecretGardenExpansion (48), the herbs and
// their care (50, 51, 53 to 56), SecretUserAction (57), SecretItemDrop (58)
// and SecretOpenCoupon (59).
#include "garden_protocol/secret_garden_handlers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_counters.h"
#include "garden_protocol/i_garden_screen.h"
#include "garden_protocol/i_herb_reminders.h"
#include "garden_protocol/i_secret_coupon_manager.h"
#include "garden_protocol/i_secret_grid.h"
#include "garden_protocol/i_secret_help.h"
#include "garden_protocol/i_secret_item_collection.h"
#include "garden_protocol/i_secret_market.h"
#include "garden_protocol/i_secret_plant_manager.h"
#include "garden_protocol/i_secret_reward_display.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/secret_garden_messages.h"

namespace bloomlet::garden {

namespace {

// The state a successful LoadSecretGarden carries.
struct LoadedSecretGarden {
  UserSecretGardenInfo info;
  // Zeroed here because the answer's tiles are copied over it and may cover fewer than
  // kSecretTileCount.
  std::array<std::uint8_t, GardenServerManager::kSecretTileCount> tiles{};
  GardenItemList seeds;
  GardenItemList items;
  std::vector<SecretGardenFlowerInfo> flowers;
  std::vector<SecretGardenCouponInfo> coupons;
};

// Keeps the order and the entries of the wire bag as they come: two entries with the same dwItemSN
// stay two entries, and an empty bag gives an empty list.
GardenItemList Items(const std::vector<wire::BagEntry>& bag) {
  GardenItemList items;
  for (const wire::BagEntry& entry : bag) {
    items.push_back({entry.dwItemSN, entry.dwItemCount});
  }
  return items;
}

// Turns the wire answer into the garden's own types in one place, so the callback in the load
// handler has nothing left to do but assign the parts.
LoadedSecretGarden Loaded(const wire::LoadSecretGardenAnswer& answer) {
  LoadedSecretGarden garden;
  garden.info.dwSecretFieldId = answer.dwSecretFieldId;
  garden.info.byMaleUse = answer.byMaleUse;
  garden.info.byFemaleUse = answer.byFemaleUse;
  // The smaller of the two sizes bounds the copy: a shorter source leaves the last tiles at 0, and
  // a longer one is cut at kSecretTileCount instead of writing past the array.
  std::copy_n(answer.bySecretTiles.begin(),
              std::min(answer.bySecretTiles.size(), garden.tiles.size()), garden.tiles.begin());
  garden.seeds = Items(answer.seeds);
  garden.items = Items(answer.items);
  for (const wire::HerbEntry& h : answer.herbs) {
    // The braces fill the fields by position, so this order has to follow the declaration of
    // SecretGardenFlowerInfo. Swapping two fields of the same type would still compile. The plant
    // handler builds its herb in the same order.
    garden.flowers.push_back({h.byFlowerID, h.dwSeedSN, h.byXPos, h.byYPos, h.byWaterState,
                              h.byFertilizeState, h.byGrowthLevel});
  }
  for (const wire::SecretCouponEntry& c : answer.coupons) {
    garden.coupons.push_back({c.byCouponID, c.dwXPos, c.dwYPos});
  }
  return garden;
}

// The gender values compared with the profile's byUserGender. A Player without a profile keeps 0,
// which matches neither.
constexpr std::uint8_t kMale = 1;
constexpr std::uint8_t kFemale = 2;
// Written to both the water and the fertilizer state of a revived herb, and passed to the plant
// manager as well, so that the stored herb and the displayed one agree.
constexpr std::uint8_t kRevived = 1;

// Who is playing: the reminders name them, the terms and the tool are theirs.
struct Player {
  std::uint32_t userSN = 0;
  std::string name;
  std::uint8_t gender = 0;
};

// Copies the three fields while holding the profile's lock, which ends with the if block, so
// callers work on the copy without holding it. A null profile gives userSN 0, an empty name and
// gender 0.
Player ReadPlayer(const access::DZServerInfo* profile) {
  Player player;
  if (profile != nullptr) {
    const auto lock = profile->Lock();
    player.userSN = profile->userInfo.dwUserSN;
    player.name = profile->userInfo.szUserName;
    player.gender = profile->userInfo.byUserGender;
  }
  return player;
}

// This user's acceptance of the terms; null for a gender that has none.
std::uint8_t* OwnAcceptance(UserSecretGardenInfo& info, std::uint8_t gender) {
  // The result points into the caller's info, so the load handler can test the byte and the
  // acceptance handler can set it. It must not outlive that info.
  if (gender == kMale) {
    return &info.byMaleUse;
  }
  if (gender == kFemale) {
    return &info.byFemaleUse;
  }
  return nullptr;
}

// Returns the first herb with this id, so ids have to be unique in the list for the right one to
// be changed. The pointer goes into the vector's storage: use it before anything is added to or
// erased from the list. Null means that no herb has the id.
SecretGardenFlowerInfo* FindHerb(std::vector<SecretGardenFlowerInfo>& herbs,
                                 std::uint8_t byFlowerID) {
  const auto it = std::ranges::find(herbs, byFlowerID, &SecretGardenFlowerInfo::byFlowerID);
  return it == herbs.end() ? nullptr : &*it;
}

// The shared bag counters never wrap below zero on a stray answer.
void TakeOne(std::uint32_t& count) {
  // The count is unsigned, so lowering 0 would give 4294967295. With the test 3 becomes 2 and 0
  // stays 0.
  if (count > 0) {
    --count;
  }
}

// How a refused answer is told. Codes in `ignored` show nothing; NotEnough
// shows `shortage` and ends the care action when there is one; `ownCode`
// shows `ownText` as an error; any other code the prefix and the code.
struct Refusal {
  // Refusal holds bare pointers and is copied into a callback, so its texts need to outlive the
  // handler. The callers pass string literals, which last for the whole program; the c_str() of a
  // local string would not do.
  const char* prefix;
  const char* shortage = nullptr;
  // A null ownText switches this pair off, so the default code 0 needs no special meaning.
  std::uint8_t ownCode = 0;
  const char* ownText = nullptr;
  // 0 never arrives here, so it pads the list.
  std::array<std::uint8_t, 2> ignored{};
};

// The common path for a non-zero result: the handlers call it and return, so none of their success
// changes are made. The callback takes the result and the refusal by value and does not depend on
// the handler's locals.
void Refuse(GardenServerManager& garden, const GardenMessage& message, std::uint8_t result,
            const Refusal& refusal) {
  // Ignored codes leave before Apply, so they queue no work and show no text.
  if (std::ranges::find(refusal.ignored, result) != refusal.ignored.end()) {
    return;
  }
  garden.Apply(message, [&garden, result, refusal] {
    // The order decides which text wins: shortage first, then the handler's own code, then the
    // prefix. NotEnough without a shortage text falls through to the later branches. The expansion
    // handler sets just a prefix, so its result 9 reads "[Garden Server] [Secret Garden Expansion]
    // Error Code 9".
    if (result == wire::GardenResult::NotEnough && refusal.shortage != nullptr) {
      garden.ShowErrorMessage(refusal.shortage, true);
      garden.scene().Use<access::IActionManager>(
          [](access::IActionManager& actions) { actions.ResetActionState(); });
    } else if (refusal.ownText != nullptr && result == refusal.ownCode) {
      garden.ShowErrorMessage(refusal.ownText, true);
    } else {
      garden.ShowMessage(WithCode(refusal.prefix, result), true);
    }
  });
}

// A herb's ripeness reminder, scheduled afresh after it was fertilised.
void RemindOfHerb(GardenServerManager& garden, std::uint32_t seedSN) {
  // Read before the reminders are called, so the profile's lock is already released when they run.
  const Player player = ReadPlayer(garden.Profile());
  garden.scene().Use<IHerbReminders>([&player, seedSN](IHerbReminders& reminders) {
    switch (seedSN) {
      // Removing first makes the new reminder replace the pending one instead of joining it. The
      // calls name the user and the herb kind but no single plant, so two rosemary plants are not
      // told apart.
      case goods::HERB_ROSEMARY:
        reminders.RemoveRosemaryNotification(player.userSN);
        reminders.AddRosemaryNotification(player.userSN, player.name);
        break;
      case goods::HERB_SPEARMINT:
        reminders.RemoveSpearmintNotification(player.userSN);
        reminders.AddSpearmintNotification(player.userSN, player.name);
        break;
      case goods::HERB_PEPPERMINT:
        reminders.RemovePeppermintNotification(player.userSN);
        reminders.AddPeppermintNotification(player.userSN, player.name);
        break;
      // Any other seed, such as the 0 passed when the fertilised herb was not in the list,
      // schedules nothing unless it equals one of the three above.
      default:
        break;
    }
  });
}

// Withdraws the reminders of all three herb kinds for this user, without looking at which of them
// were scheduled. A herb kind added to RemindOfHerb has to be removed here too.
void CancelHerbReminders(GardenServerManager& garden) {
  const std::uint32_t userSN = ReadPlayer(garden.Profile()).userSN;
  garden.scene().Use<IHerbReminders>([userSN](IHerbReminders& reminders) {
    reminders.RemoveRosemaryNotification(userSN);
    reminders.RemoveSpearmintNotification(userSN);
    reminders.RemovePeppermintNotification(userSN);
  });
}

}  // namespace

void GardenPacket44_LoadSecretGarden(GardenServerManager& garden, GardenMessage& message) {
  wire::LoadSecretGardenAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  // Built for a refusal as well, though the callback then leaves it unused. Holding it by
  // shared_ptr means that a copy of the callback copies a pointer and not the lists.
  auto parsed = std::make_shared<LoadedSecretGarden>(Loaded(answer));
  garden.Apply(message, [&garden, result, parsed] {
    // The secret lists start afresh whatever the answer.
    garden.mySecretItem = {};
    // As the clearing comes before the result test, a refused load leaves the four lists empty,
    // while secretGardenInfo, bySecretTiles and isSecretGardenLoaded keep their earlier values.
    garden.mySecretSeed = {};
    garden.mySecretFlowerData = {};
    garden.mySecretCouponData = {};
    if (result != 0) {
      // The screen hears of every refusal, including the Ignored code, which merely goes without a
      // message.
      garden.scene().Use<IGardenScreen>(
          [](IGardenScreen& screen) { screen.SecretGardenSwitchRefused(); });
      if (result != wire::GardenResult::Ignored) {
        garden.ShowMessage("[Garden Server] [Load Secret Garden] Code " + std::to_string(result),
                           true);
      }
      return;
    }
    // All state is stored before the first receiver is called, since the grid is handed
    // garden.bySecretTiles itself and the screen calls carry no data. Moving a receiver call up
    // would let it meet the cleared lists or old tiles.
    garden.secretGardenInfo = parsed->info;
    garden.bySecretTiles = parsed->tiles;
    garden.mySecretSeed = parsed->seeds;
    garden.mySecretItem = parsed->items;
    garden.mySecretFlowerData = parsed->flowers;
    garden.mySecretCouponData = parsed->coupons;
    garden.isSecretGardenLoaded = true;
    garden.scene().Use<ISecretGrid>(
        [&garden](ISecretGrid& grid) { grid.ProcessTile(garden.bySecretTiles); });
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) {
      screen.LoadSecretGarden();
      screen.UpdateSecretGardenRewardCount();
    });
    // Looks at the acceptance of the player's own gender, not the partner's. With gender 2 and
    // byFemaleUse 0 the help opens, even if byMaleUse is 1. An unknown gender gives null and opens
    // nothing.
    const std::uint8_t* accepted =
        OwnAcceptance(garden.secretGardenInfo, ReadPlayer(garden.Profile()).gender);
    if (accepted != nullptr && *accepted == 0) {
      garden.scene().Use<ISecretHelp>([](ISecretHelp& help) { help.ForceOpenHelp(); });
    }
  });
}

void GardenPacket46_ExitSecretGarden(GardenServerManager& garden, GardenMessage& message) {
  wire::ExitSecretGardenAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  garden.Apply(message, [&garden, result] {
    // A refused exit leaves isSecretGardenLoaded as it was, because the player stays where they
    // are; the screen is told so that it can end the switch.
    if (result != 0) {
      garden.scene().Use<IGardenScreen>(
          [](IGardenScreen& screen) { screen.SecretGardenSwitchRefused(); });
      garden.ShowMessage(
          "[Garden Server] [Exit Secret Garden] Error Code " + std::to_string(result), true);
      return;
    }
    // Cleared before ReturnGarden, so code that the screen runs from there already sees the secret
    // garden as left. The lists are kept until the next load answer clears them.
    garden.isSecretGardenLoaded = false;
    garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.ReturnGarden(); });
  });
}

void GardenPacket47_AcceptUseSecretGarden(GardenServerManager& garden, GardenMessage& message) {
  wire::AcceptUseSecretGardenAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    Refuse(garden, message, answer.result,
           {.prefix = "[Garden Server] [Accept Use Secret Garden] Error Code "});
    return;
  }
  // Copied into a local array so that the callback carries the tiles alone and not the whole
  // answer. Tiles missing from the answer stay 0, as in a load.
  std::array<std::uint8_t, GardenServerManager::kSecretTileCount> tiles{};
  std::copy_n(answer.bySecretTiles.begin(), std::min(answer.bySecretTiles.size(), tiles.size()),
              tiles.begin());
  garden.Apply(message, [&garden, tiles] {
    // Stored first, because ProcessTile below reads this member and not the captured copy.
    garden.bySecretTiles = tiles;
    // The server took this user's acceptance; the record says so until the
    // next load.
    if (std::uint8_t* accepted =
            OwnAcceptance(garden.secretGardenInfo, ReadPlayer(garden.Profile()).gender)) {
      *accepted = 1;
    }
    garden.scene().Use<ISecretGrid>(
        [&garden](ISecretGrid& grid) { grid.ProcessTile(garden.bySecretTiles); });
    garden.scene().Use<ISecretHelp>([](ISecretHelp& help) { help.AcceptedSecretGardenUse(); });
  });
}

void GardenPacket48_SecretGardenExpansion(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretGardenExpansionAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    Refuse(garden, message, answer.result,
           {.prefix = "[Garden Server] [Secret Garden Expansion] Error Code "});
    return;
  }
  garden.Apply(message, [&garden, answer] {
    // The ticket's whole entry is erased, with no count lowered, and just the first one with this
    // dwItemSN. If none is found the bag stays as it is, and the tile is still opened below.
    const auto ticket =
        std::ranges::find(garden.myItem, answer.dwItemSN, &GardenSpecialItemInfo::dwItemSN);
    if (ticket != garden.myItem.end()) {
      garden.myItem.erase(ticket);
    }
    // The inner lambdas borrow the answer held by the outer callback, so they have to run before
    // that callback ends.
    garden.scene().Use<IGardenScreen>([&answer](IGardenScreen& screen) {
      screen.SecretGardenExpansion(answer.byXPos, answer.byYPos);
    });
    garden.scene().Use<ISecretGrid>(
        [&answer](ISecretGrid& grid) { grid.SetTileToUse(true, answer.byXPos, answer.byYPos); });
  });
}

void GardenPacket50_SecretPlantSeed(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretPlantSeedAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    // NotEnough shows the shortage text and ends the care action, CannotPlant shows its own text,
    // and other codes show the prefix with the number.
    Refuse(garden, message, answer.result,
           {.prefix = "[Garden Server] [Secret Plant] Error Code ",
            .shortage = "Insufficient Seeds!",
            .ownCode = wire::GardenResult::CannotPlant,
            .ownText = "Unable to plant seed!"});
    return;
  }
  // A plain copy of the herb is made here because the callback outgrows the wire type: the same
  // value goes into the list and to the plant manager.
  const wire::HerbEntry& h = answer.herb;
  const SecretGardenFlowerInfo herb{h.byFlowerID,   h.dwSeedSN,         h.byXPos,       h.byYPos,
                                    h.byWaterState, h.byFertilizeState, h.byGrowthLevel};
  garden.Apply(message, [&garden, herb] {
    garden.mySecretFlowerData.push_back(herb);
    // One seed goes for each planted herb, by the seed number that the server's answer names. This
    // comes before RefreshMarketPage, which gets no data and would otherwise be called with the
    // old bag in place.
    TakeFromBag(garden.mySecretSeed, herb.dwSeedSN, 1);
    garden.scene().Use<ISecretMarket>([](ISecretMarket& market) { market.RefreshMarketPage(); });
    garden.scene().Use<ISecretPlantManager>([&herb](ISecretPlantManager& plants) {
      plants.PlantSeed(true, herb.byFlowerID, herb.dwSeedSN, herb.byXPos, herb.byYPos,
                       herb.byGrowthLevel, herb.byFertilizeState, herb.byWaterState);
    });
  });
}

void GardenPacket51_SecretWater(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretWaterAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    // SecretCareIgnored and NothingToDo pass without a message, so neither the water count nor the
    // herb changes.
    Refuse(garden, message, answer.result,
           {.prefix = "[Garden Server] [Secret Water] Error Code ",
            .shortage = "Insufficient Item!",
            .ignored = {wire::GardenResult::SecretCareIgnored, wire::GardenResult::NothingToDo}});
    return;
  }
  garden.Apply(message, [&garden, answer] {
    // Water is drawn from gardenInfo, the counter shared with the main garden, and not from a
    // secret list. The server's answer carries the new water state, which is stored as it is and
    // not worked out here.
    TakeOne(garden.gardenInfo.dwWaterCount);
    if (SecretGardenFlowerInfo* herb = FindHerb(garden.mySecretFlowerData, answer.byFlowerID)) {
      herb->byWaterState = answer.byWaterState;
    }
    garden.scene().Use<ISecretPlantManager>([&answer](ISecretPlantManager& plants) {
      plants.UpdateWaterPlant(answer.byFlowerID, answer.byWaterState);
    });
    garden.scene().Use<IGardenCounters>(
        [](IGardenCounters& counters) { counters.UpdateWaterCount(); });
  });
}

// Sent as a push, so it spends no item. Each of the three states is overwritten with the server's
// value, and a herb missing from the list changes nothing there, though the plant manager is still
// told.
void GardenPacket53_SecretFlowerStateChange(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretFlowerStateChangePush push;
  Read(message.reader, push);
  if (push.result != 0) {
    Refuse(garden, message, push.result,
           {.prefix = "[Garden Server] [Secret Flower State Update] Code "});
    return;
  }
  garden.Apply(message, [&garden, push] {
    if (SecretGardenFlowerInfo* herb = FindHerb(garden.mySecretFlowerData, push.byFlowerID)) {
      herb->byWaterState = push.byWaterState;
      herb->byFertilizeState = push.byFertilizeState;
      herb->byGrowthLevel = push.byGrowthLevel;
    }
    garden.scene().Use<ISecretPlantManager>([&push](ISecretPlantManager& plants) {
      plants.UpdateStatusPlant(push.byFlowerID, push.byWaterState, push.byFertilizeState,
                               push.byGrowthLevel);
    });
  });
}

void GardenPacket54_SecretFertilizer(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretFertilizerAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    Refuse(garden, message, answer.result,
           {.prefix = "[Garden Server] [Secret Fertilizer] Error Code ",
            .shortage = "Insufficient Item!",
            .ignored = {wire::GardenResult::SecretCareIgnored, wire::GardenResult::NothingToDo}});
    return;
  }
  garden.Apply(message, [&garden, answer] {
    TakeOne(garden.gardenInfo.dwFertilizerCount);
    // The reminder depends on the seed, which is taken from the stored herb. It stays 0 when the
    // id is not in the list.
    std::uint32_t seedSN = 0;
    if (SecretGardenFlowerInfo* herb = FindHerb(garden.mySecretFlowerData, answer.byFlowerID)) {
      herb->byFertilizeState = answer.byFertlizerState;
      herb->byGrowthLevel = answer.byGrowthLevel;
      seedSN = herb->dwSeedSN;
    }
    garden.scene().Use<ISecretPlantManager>([&answer](ISecretPlantManager& plants) {
      plants.UpdateFertilizePlant(answer.byFlowerID, answer.byFertlizerState, answer.byGrowthLevel);
    });
    garden.scene().Use<IGardenCounters>(
        [](IGardenCounters& counters) { counters.UpdateFertilizerCount(); });
    // Done last, and on each accepted fertilizing, since the growth level may have changed and the
    // earlier reminder with it.
    RemindOfHerb(garden, seedSN);
  });
}

void GardenPacket55_SecretRevival(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretRevivalAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    Refuse(garden, message, answer.result,
           {.prefix = "[Garden Server] [Revival] Error Code ",
            .shortage = "Insufficient Item!",
            .ownCode = wire::GardenResult::NotDead,
            .ownText = "Flower is not Dead!",
            .ignored = {wire::GardenResult::NothingToDo}});
    return;
  }
  garden.Apply(message, [&garden, answer] {
    // The growth level comes from the answer, while both care states are set to kRevived here. The
    // plant manager below gets the same three values.
    if (SecretGardenFlowerInfo* herb = FindHerb(garden.mySecretFlowerData, answer.byFlowerIndex)) {
      herb->byWaterState = kRevived;
      herb->byFertilizeState = kRevived;
      herb->byGrowthLevel = answer.byGrowthLevel;
    }
    TakeOneWithoutRemoval(garden.myManagement, goods::REVIVAL);
    // UpdateRevivalCount takes no number, so the stock has to be lowered before it is called.
    garden.scene().Use<IGardenCounters>(
        [](IGardenCounters& counters) { counters.UpdateRevivalCount(); });
    garden.scene().Use<ISecretPlantManager>([&answer](ISecretPlantManager& plants) {
      plants.UpdateStatusPlant(answer.byFlowerIndex, kRevived, kRevived, answer.byGrowthLevel);
    });
  });
}

void GardenPacket56_SecretHarvest(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretHarvestAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    // NotReady is passed over in silence and HerbStorageFull gets its own text. No shortage is
    // set, so NotEnough would show the prefix and its code.
    Refuse(garden, message, answer.result,
           {.prefix = "[Garden Server] [Secret Harvest] Error Code ",
            .ownCode = wire::GardenResult::HerbStorageFull,
            .ownText = "Your garden herbs is full. Please collect them before harvesting.",
            .ignored = {wire::GardenResult::NotReady}});
    return;
  }
  // The id alone is captured, as nothing else of the answer is used on success.
  const std::uint8_t id = answer.byFlowerID;
  garden.Apply(message, [&garden, id] {
    std::erase_if(garden.mySecretFlowerData,
                  [id](const SecretGardenFlowerInfo& herb) { return herb.byFlowerID == id; });
    garden.scene().Use<ISecretPlantManager>(
        [id](ISecretPlantManager& plants) { plants.RemovePlant(id); });
    // Tested after the erase, so harvesting the last herb counts as empty. While one herb remains,
    // all reminders stay as they are. An id that was not in the list still reaches RemovePlant.
    if (garden.mySecretFlowerData.empty()) {
      CancelHerbReminders(garden);
    }
  });
}

void GardenPacket57_SecretUserAction(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretUserActionAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    Refuse(garden, message, answer.result,
           {.prefix = "[Garden Server] [Secret User Action] Code "});
    return;
  }
  garden.Apply(message, [&garden, answer] {
    // An action of the other gender is left out, so the member follows this player's own action.
    // For a match, byShow 1 with byID 5 stores 5, and byShow 0 with byID 5 stores 0.
    if (answer.byGender == ReadPlayer(garden.Profile()).gender) {
      garden.bSecretCurrentAction = answer.byShow != 0 ? answer.byID : 0;
    }
  });
}

void GardenPacket58_SecretItemDrop(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretItemDropPush push;
  Read(message.reader, push);
  if (push.result != 0) {
    Refuse(garden, message, push.result,
           {.prefix = "[Garden Server] [Secret Item Drop] Error Code "});
    return;
  }
  const SecretGardenCouponInfo coupon{push.coupon.byCouponID, push.coupon.dwXPos,
                                      push.coupon.dwYPos};
  garden.Apply(message, [&garden, coupon] {
    // Added before the screen is asked to update its reward count, because that call passes no
    // number. The manager and the collection then get the same id and position.
    garden.mySecretCouponData.push_back(coupon);
    garden.scene().Use<IGardenScreen>(
        [](IGardenScreen& screen) { screen.UpdateSecretGardenRewardCount(); });
    garden.scene().Use<ISecretCouponManager>([&coupon](ISecretCouponManager& coupons) {
      coupons.AddCoupon(coupon.byCouponID, coupon.dwXPos, coupon.dwYPos, true);
    });
    garden.scene().Use<ISecretItemCollection>([&coupon](ISecretItemCollection& collection) {
      collection.AddItemCollect(coupon.byCouponID, coupon.dwXPos, coupon.dwYPos);
    });
  });
}

namespace {

// A query, so it uses Find and treats an absent collection as not running. Both outcomes of
// opening a coupon depend on it.
bool SecretCollectAllRunning(engine::Scene& scene) {
  const ISecretItemCollection* collection = scene.Find<ISecretItemCollection>();
  return collection != nullptr && collection->bCollectAll();
}

}  // namespace

void GardenPacket59_SecretOpenCoupon(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretOpenCouponAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    const std::uint8_t result = answer.result;
    // Refuse is not used here, because a refusal during a collect-all run must interrupt the run
    // instead of showing a message. The run is looked up inside the callback, so its state is that
    // of the moment the answer is applied.
    garden.Apply(message, [&garden, result] {
      if (SecretCollectAllRunning(garden.scene())) {
        garden.scene().Use<ISecretItemCollection>(
            [](ISecretItemCollection& collection) { collection.ReceiveItemInterrupted(); });
        return;
      }
      garden.ShowMessage(WithCode("[Garden Server] [Secret Open Coupon] Error Code ", result),
                         true);
    });
    return;
  }
  garden.Apply(message, [&garden, answer] {
    // The item enters the bag whoever opened the coupon; byMe affects just the display and the
    // collect-all run.
    AddToBag(garden.mySecretItem, answer.dwItemID, 1);
    const std::uint8_t id = answer.byCouponID;
    std::erase_if(garden.mySecretCouponData,
                  [id](const SecretGardenCouponInfo& coupon) { return coupon.byCouponID == id; });
    // Read once, before any receiver is called, so that the reward display and the step at the end
    // go by the same answer even if a call in between ends the run.
    const bool collectAll = SecretCollectAllRunning(garden.scene());
    const bool byMe = answer.byMe == 1;
    garden.scene().Use<IGardenScreen>(
        [](IGardenScreen& screen) { screen.UpdateSecretGardenRewardCount(); });
    garden.scene().Use<ISecretCouponManager>(
        [id](ISecretCouponManager& coupons) { coupons.RemoveCoupon(id); });
    garden.scene().Use<ISecretRewardDisplay>([&](ISecretRewardDisplay& rewards) {
      // The first argument is true just for the player's own coupon outside a run: collectAll
      // false with byMe true gives true, and collectAll true gives false whatever byMe is.
      rewards.GainReward(!collectAll && byMe, id, answer.dwItemID, 0, false);
    });
    if (collectAll) {
      garden.scene().Use<ISecretItemCollection>([byMe](ISecretItemCollection& collection) {
        // During a run the player's own coupon counts as received, and a coupon opened by someone
        // else interrupts the run. Coming last, this step finds the bag, the coupon list and the
        // coupon manager already updated.
        if (byMe) {
          collection.ReceiveItem();
        } else {
          collection.ReceiveItemInterrupted();
        }
      });
    }
  });
}

}  // namespace bloomlet::garden

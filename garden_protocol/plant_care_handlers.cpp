// The handlers of plant care: PlantSeed (8), MovePlant (9), HarvestPlant (10),
// Water (11), Fertilize (13), Dust (15), Revival (16), FlowerStateUpdate (26),
// Nutrients (30), UseBoosterGrowth (61) and UseSpecialBooster (111).

#include "garden_protocol/plant_care_handlers.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "access/i_couple_point_view.h"
#include "base/log.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_record_lookup.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_couple_market.h"
#include "garden_protocol/i_garden_counters.h"
#include "garden_protocol/i_notification_manager.h"
#include "garden_protocol/i_plant_manager.h"
#include "garden_protocol/i_sound_service.h"
#include "garden_protocol/move_answer.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/plant_care_messages.h"

namespace bloomlet::garden {

namespace {

// One above the 1 to 4 range that PageNeedsCare looks for, so a newly planted flower does not hold
// back its page's reminders. Care states and growth are separate scales, although kFullGrowth is
// also 5.
constexpr std::uint8_t kNewPlantState = 5;
// Inside the 1 to 4 range, so a revived plant keeps PageNeedsCare true for its page until a later
// answer moves its state out of that range.
constexpr std::uint8_t kRevivedState = 1;
// GrowBy stops at this level and GainHarvestPoints pays at exactly this level. If the two ever
// differed, a plant grown by a page-wide good could miss its points.
constexpr std::uint8_t kFullGrowth = 5;
constexpr std::uint8_t kSingleNutrient = 1;
constexpr std::uint32_t kHarvestCouplePoints = 30;

constexpr std::uint8_t kInsufficient = wire::GardenResult::NotEnough;
constexpr std::uint8_t kHarvestIgnored = wire::GardenResult::NotReady;
constexpr std::uint8_t kNotDead = wire::GardenResult::NotDead;
constexpr std::uint8_t kHasNutrients = wire::GardenResult::HasNutrients;
constexpr std::uint8_t kCareIgnored = wire::GardenResult::NothingToDo;
constexpr std::uint8_t kMaxGrowth = wire::GardenResult::FullyGrown;
constexpr std::uint8_t kNoPlantForBooster = wire::GardenResult::NothingToBoost;

// Who is playing, as the reminders name them.
struct Player {
  std::uint32_t userSN = 0;
  std::string name;
};

// Copies both values under the profile's lock and lets go of it on return, so callers can use the
// reminders without holding it. Without a profile the result is user 0 with an empty name.
Player ReadPlayer(const access::DZServerInfo* profile) {
  Player player;
  if (profile != nullptr) {
    const auto lock = profile->Lock();
    player.userSN = profile->userInfo.dwUserSN;
    player.name = profile->userInfo.szUserName;
  }
  return player;
}

// A care state from 1 to 4 on a page holds back that page's reminder: the
// plant still needs the care before it is worth reminding of.
bool PageNeedsCare(const std::vector<GardenFlowerInfo>& flowers, std::uint8_t page,
                   std::uint8_t GardenFlowerInfo::*state) {
  // The state is a member pointer, so one scan serves both water and dust. States 0 and 5 do not
  // count: plants at 5 and 3 on the page give true, plants at 5 and 0 give false, and so does an
  // empty page.
  return std::ranges::any_of(flowers, [page, state](const GardenFlowerInfo& flower) {
    return flower.byGardenPage == page && flower.*state >= 1 && flower.*state <= 4;
  });
}

bool PageHasPlants(const std::vector<GardenFlowerInfo>& flowers, std::uint8_t page) {
  return std::ranges::any_of(
      flowers, [page](const GardenFlowerInfo& flower) { return flower.byGardenPage == page; });
}

// Reminders after a care answer are scheduled for these two pages only, the same pair that
// CancelRemindersOfEmptyPages goes through; a change here needs the same change there.
bool IsReminderPage(std::uint8_t page) {
  return page == 0 || page == 1;
}

// The bag counters never wrap below zero on a stray answer.
void TakeOne(std::uint32_t& count) {
  if (count > 0) {
    --count;
  }
}

// The sum is formed in int before the cap, so it cannot wrap as a byte: level 4 plus 2 gives 6 and
// is stored as 5, while level 1 plus 2 gives 3.
std::uint8_t GrowBy(std::uint8_t level, std::uint8_t levels) {
  return static_cast<std::uint8_t>(std::min<unsigned>(level + levels, kFullGrowth));
}

// A care answer: the plant, its new state and growth.
struct CareResult {
  std::uint8_t byFlowerID = 0;
  std::uint8_t byState = 0;
  std::uint8_t byGrowthLevel = 0;
};

// The three care states of an answer, in wire order.
struct CareStates {
  std::uint8_t byWaterState = 0;
  std::uint8_t byCleanState = 0;
  std::uint8_t byFertilizeState = 0;
};

// Leaves growth and nutrients alone. Callers set byVitamin themselves because they differ in it:
// revival stores 0, a single nutrient stores 1 and a state push stores the value it brought.
void SetCareStates(GardenFlowerInfo& flower, const CareStates& states) {
  flower.byWaterState = states.byWaterState;
  flower.byCleanState = states.byCleanState;
  flower.byFertilizerState = states.byFertilizeState;
}

// A full-grown plant of a home premium user gives the couple points.
bool GainHarvestPoints(access::DZServerInfo* profile, const GardenFlowerInfo& plant) {
  // The plant is a garden record, not part of the profile, so its growth is tested before the lock
  // is taken. The return value tells the harvest handler whether dwCoupleExp rose, for example
  // from 100 to 130, and so whether the couple point view needs a redraw.
  if (profile == nullptr || plant.byGrowthLevel != kFullGrowth) {
    return false;
  }
  const auto lock = profile->Lock();
  if (profile->userInfo.byHomePremium != 1) {
    return false;
  }
  profile->userInfo.dwCoupleExp += kHarvestCouplePoints;
  return true;
}

// A page without plants needs no care reminders.
void CancelRemindersOfEmptyPages(GardenServerManager& garden) {
  // Both pages are checked whichever one lost a plant, so the caller passes no page but must have
  // erased the plant first.
  const std::uint32_t userSN = ReadPlayer(garden.Profile()).userSN;
  for (const std::uint8_t page : {std::uint8_t{0}, std::uint8_t{1}}) {
    if (!PageHasPlants(garden.myFlowerData, page)) {
      garden.scene().Use<INotificationManager>([userSN, page](INotificationManager& r) {
        r.RemoveWaterNotification(userSN, page);
        r.RemoveDustNotification(userSN, page);
      });
    }
  }
}

// The page-wide growth goods: every plant of the page grows, at most to full.
void GrowPage(GardenServerManager& garden, std::uint8_t page, std::uint8_t levels) {
  // The records take the capped result, while the plant manager is handed the step and does its
  // own capping. Both must apply the same limit: levels 1 and 4 grown by 2 become 3 and 5 in
  // either place.
  for (GardenFlowerInfo& flower : garden.myFlowerData) {
    if (flower.byGardenPage == page) {
      flower.byGrowthLevel = GrowBy(flower.byGrowthLevel, levels);
    }
  }
  garden.scene().Use<ISoundService>(
      [](ISoundService& sound) { sound.PlaySound(SoundEffect::FlowerChange); });
  garden.scene().Use<IPlantManager>(
      [levels, page](IPlantManager& plants) { plants.UpdateGrowthAllPlant(levels, page); });
}

// The page-wide nutrient goods: plants of the page without nutrients get them.
void NourishPage(GardenServerManager& garden, std::uint8_t page, std::uint8_t vitamin) {
  for (GardenFlowerInfo& flower : garden.myFlowerData) {
    // A plant that still has nutrients keeps its own value: with vitamin 3, records at 0 and 1 end
    // as 3 and 1. UpdateVitaminAllPlant follows the same rule on screen, so the records and the
    // field agree.
    if (flower.byGardenPage == page && flower.byVitamin == 0) {
      flower.byVitamin = vitamin;
    }
  }
  garden.scene().Use<ISoundService>(
      [](ISoundService& sound) { sound.PlaySound(SoundEffect::Nutrient); });
  garden.scene().Use<IPlantManager>(
      [vitamin, page](IPlantManager& plants) { plants.UpdateVitaminAllPlant(vitamin, page); });
}

// A refusal: the shortage text with the care action reset, the error text of
// the answer's own refusal code, or the handler's error prefix with the code.
// Without a shortage text every code but the answer's own is shown with the
// prefix.
void ShowRefusal(GardenServerManager& garden, const GardenMessage& message, std::uint8_t result,
                 const char* shortage, const char* errorPrefix, std::uint8_t ownCode = 0,
                 const char* ownText = nullptr) {
  // This runs on the main thread after the handler has moved on, so the three texts, kept as bare
  // pointers, must outlive the caller, as literals do.
  garden.Apply(message, [&garden, result, shortage, errorPrefix, ownCode, ownText] {
    if (result == kInsufficient && shortage != nullptr) {
      garden.ShowErrorMessage(shortage, true);
      garden.scene().Use<access::IActionManager>(
          [](access::IActionManager& actions) { actions.ResetActionState(); });
    } else if (ownText != nullptr && result == ownCode) {
      garden.ShowErrorMessage(ownText, true);
    } else {
      garden.ShowMessage(WithCode(errorPrefix, result), true);
    }
  });
}

// How a water, fertilizer or dust answer changes the records and the screen.
struct CareKind {
  const char* shortage;  // null when the answer has no shortage text
  const char* errorPrefix;
  std::uint8_t GardenFlowerInfo::*state;
  // The page's reminder scheduled once no plant of the page needs this care;
  // null when the care has none.
  void (INotificationManager::*remind)(std::uint32_t, const std::string&, std::uint8_t);
  // The garden screen's counter of the item the care used; null when none.
  void (IGardenCounters::*count)();
  // The count in gardenInfo from which a successful answer takes one; null when the care uses
  // nothing up.
  std::uint32_t UserGardenInfo::*stock;
  // Called with the plant id, the new state and the growth level, in that order. All three are
  // bytes, so swapped arguments would still compile.
  void (IPlantManager::*update)(std::uint8_t, std::uint8_t, std::uint8_t);
};

// Expects the plant's new state to be in the records already, since PageNeedsCare scans them with
// this plant included. If the water states on page 0 were 2 and 5 and the answer raises the 2 to
// 5, no state from 1 to 4 is left and the water reminder is added; another plant at 3 would hold
// it back.
void RemindWhenPageIsCaredFor(GardenServerManager& garden, const GardenFlowerInfo& flower,
                              const CareKind& kind) {
  const std::uint8_t page = flower.byGardenPage;
  if (kind.remind == nullptr || !IsReminderPage(page) ||
      PageNeedsCare(garden.myFlowerData, page, kind.state)) {
    return;
  }
  const Player player = ReadPlayer(garden.Profile());
  garden.scene().Use<INotificationManager>([&](INotificationManager& reminders) {
    (reminders.*kind.remind)(player.userSN, player.name, page);
  });
}

// The shared path of water, fertilizer and dust. The result is sorted out on the receive thread,
// while records and screen change only inside Apply. kind is captured by reference and may be read
// after this function has returned, so it must have static lifetime, as the three constants below
// do.
void HandleCare(GardenServerManager& garden, GardenMessage& message, std::uint8_t result,
                const CareResult& care, const CareKind& kind) {
  if (result == kCareIgnored) {
    return;
  }
  if (result != 0) {
    ShowRefusal(garden, message, result, kind.shortage, kind.errorPrefix);
    return;
  }
  garden.Apply(message, [&garden, care, &kind] {
    // An id without a record skips only the record and the reminder. The item is still taken and
    // the screen still told, because the care itself succeeded; the plant manager does nothing for
    // an id that is not on screen.
    GardenFlowerInfo* flower = FindFlower(garden.myFlowerData, care.byFlowerID);
    if (flower != nullptr) {
      flower->*kind.state = care.byState;
      flower->byGrowthLevel = care.byGrowthLevel;
    }
    if (kind.stock != nullptr) {
      TakeOne(garden.gardenInfo.*kind.stock);
    }
    if (flower != nullptr) {
      RemindWhenPageIsCaredFor(garden, *flower, kind);
    }
    garden.scene().Use<IPlantManager>([&care, &kind](IPlantManager& plants) {
      (plants.*kind.update)(care.byFlowerID, care.byState, care.byGrowthLevel);
    });
    if (kind.count != nullptr) {
      // The counter method is given no number, so the stock above has to be lowered before it is
      // called.
      garden.scene().Use<IGardenCounters>(
          [&kind](IGardenCounters& counters) { (counters.*kind.count)(); });
    }
  });
}

constexpr CareKind kWater{"Insufficient Item!",
                          "[Garden Server] [Water] Error Code ",
                          &GardenFlowerInfo::byWaterState,
                          &INotificationManager::AddWaterNotification,
                          &IGardenCounters::UpdateWaterCount,
                          &UserGardenInfo::dwWaterCount,
                          &IPlantManager::UpdateWaterPlant};
constexpr CareKind kFertilize{"Insufficient Item!",
                              "[Garden Server] [Fertilizer] Error Code ",
                              &GardenFlowerInfo::byFertilizerState,
                              nullptr,
                              &IGardenCounters::UpdateFertilizerCount,
                              &UserGardenInfo::dwFertilizerCount,
                              &IPlantManager::UpdateFertilizePlant};
// Dusting uses nothing up: it has no stock, no counter and no shortage text, so kInsufficient
// would be shown with the prefix and its number.
constexpr CareKind kDust{nullptr,
                         "[Garden Server] [Dust] Error Code ",
                         &GardenFlowerInfo::byCleanState,
                         &INotificationManager::AddDustNotification,
                         nullptr,
                         nullptr,
                         &IPlantManager::UpdateDustPlant};

}  // namespace

void GardenPacket8_PlantSeed(GardenServerManager& garden, GardenMessage& message) {
  wire::PlantSeedAnswer answer;
  Read(message.reader, answer);
  // A message that ends too early can still look like a success here, because missing fields read
  // as zero. The plant built from it never reaches the records, since Apply does not run its
  // function for a failed message.
  if (answer.result != 0) {
    ShowRefusal(garden, message, answer.result, "Insufficient Seeds!",
                "[Garden Server] [Plant] Error Code ");
    return;
  }
  GardenFlowerInfo plant;
  plant.byFlowerID = answer.byFlowerID;
  plant.dwSeedSN = answer.dwSeedSN;
  plant.byGardenPage = answer.byGardenPage;
  plant.byXPos = answer.byXPos;
  plant.byYPos = answer.byYPos;
  // These starting values are set here and not taken from the answer. Growth points, nutrients and
  // the moving fields stay as GardenFlowerInfo initialises them.
  plant.byWaterState = kNewPlantState;
  plant.byCleanState = kNewPlantState;
  plant.byFertilizerState = kNewPlantState;
  plant.byGrowthLevel = 1;
  garden.Apply(message, [&garden, plant] {
    garden.myFlowerData.push_back(plant);
    TakeFromBag(garden.mySeed, plant.dwSeedSN, 1);

    const Player player = ReadPlayer(garden.Profile());
    const std::uint8_t page = plant.byGardenPage;
    garden.scene().Use<INotificationManager>([&](INotificationManager& reminders) {
      // Both reminders of the page are removed before they are added again, so that one scheduled
      // for its earlier plants is replaced instead of staying beside the new one.
      reminders.RemoveWaterNotification(player.userSN, page);
      reminders.RemoveDustNotification(player.userSN, page);
      reminders.AddWaterNotification(player.userSN, player.name, page);
      reminders.AddDustNotification(player.userSN, player.name, page);
    });
    garden.scene().Use<ICoupleMarket>([](ICoupleMarket& market) { market.RefreshMarketPage(); });
    garden.scene().Use<IPlantManager>([&plant](IPlantManager& plants) {
      // The first argument marks the plant as new. The clean, fertilizer and water states are
      // passed in that order, unlike in CareStates, and as they are all bytes the compiler would
      // not catch a swap.
      plants.PlantSeed(true, plant.byFlowerID, plant.dwSeedSN, plant.byXPos, plant.byYPos,
                       plant.byGardenPage, plant.byGrowthLevel, plant.byGrowthPoint,
                       plant.byCleanState, plant.byFertilizerState, plant.byWaterState,
                       plant.byVitamin, plant.byMoving, plant.byMovingGender);
    });
  });
}

void GardenPacket9_MovePlant(GardenServerManager& garden, GardenMessage& message) {
  wire::MovePlantAnswer answer;
  Read(message.reader, answer);
  // A refusal leaves the record untouched, so putting the carried plant back is a change on screen
  // only. Both functions keep garden by reference, so it must outlive the queued work.
  HandleMoveAnswer(
      garden, message, answer.result,
      {answer.byFlowerID, answer.byGardenPage, answer.byXPos, answer.byYPos},
      "[Garden Server] [Move Plant] Error Code ",
      [&garden] {
        garden.scene().Use<IPlantManager>(
            [](IPlantManager& plants) { plants.RestoreHoldingPlant(); });
      },
      [&garden](const MovedObject& moved) {
        if (GardenFlowerInfo* flower = FindFlower(garden.myFlowerData, moved.id)) {
          flower->byXPos = moved.x;
          flower->byYPos = moved.y;
        }
        garden.scene().Use<IPlantManager>([&moved](IPlantManager& plants) {
          // MovedObject holds the page second, while MovePlant takes it last; with byte arguments
          // throughout, a swap would compile.
          plants.MovePlant(moved.id, moved.x, moved.y, moved.page);
        });
      });
}

void GardenPacket10_HarvestPlant(GardenServerManager& garden, GardenMessage& message) {
  wire::HarvestPlantAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result == kHarvestIgnored) {
    return;
  }
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Harvest] Error Code ", result), true);
    });
    return;
  }
  const std::uint8_t id = answer.byFlowerID;
  garden.Apply(message, [&garden, id] {
    const auto it = std::ranges::find(garden.myFlowerData, id, &GardenFlowerInfo::byFlowerID);
    const bool found = it != garden.myFlowerData.end();
    // The points are settled before the erase, because the growth level is read through the
    // iterator, which the erase invalidates.
    const bool pointsGained = found && GainHarvestPoints(garden.Profile(), *it);
    if (found) {
      garden.myFlowerData.erase(it);
    }
    if (pointsGained) {
      garden.scene().Use<access::ICouplePointView>(
          [](access::ICouplePointView& view) { view.UpdateCouplePoint(); });
    }
    // With the plant erased, a page it stood on alone counts as empty: if page 1 held just this
    // plant, both of that page's reminders go, while page 0 keeps its own as long as it has a
    // plant.
    CancelRemindersOfEmptyPages(garden);
    garden.scene().Use<IPlantManager>([id](IPlantManager& plants) { plants.RemovePlant(id); });
  });
}

void GardenPacket11_Water(GardenServerManager& garden, GardenMessage& message) {
  wire::WaterAnswer answer;
  Read(message.reader, answer);
  HandleCare(garden, message, answer.result,
             {answer.byFlowerID, answer.byWaterState, answer.byGrowthLevel}, kWater);
}

void GardenPacket13_Fertilize(GardenServerManager& garden, GardenMessage& message) {
  wire::FertilizeAnswer answer;
  Read(message.reader, answer);
  HandleCare(garden, message, answer.result,
             {answer.byFlowerID, answer.byFertlizerState, answer.byGrowthLevel}, kFertilize);
}

void GardenPacket15_Dust(GardenServerManager& garden, GardenMessage& message) {
  wire::DustAnswer answer;
  Read(message.reader, answer);
  HandleCare(garden, message, answer.result,
             {answer.byFlowerID, answer.byCleanState, answer.byGrowthLevel}, kDust);
}

void GardenPacket16_Revival(GardenServerManager& garden, GardenMessage& message) {
  wire::RevivalAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result == kCareIgnored) {
    return;
  }
  if (result != 0) {
    ShowRefusal(garden, message, result, "Insufficient Item!",
                "[Garden Server] [Revival] Error Code ", kNotDead, "Flower is not Dead!");
    return;
  }
  const std::uint8_t id = answer.byFlowerIndex;
  garden.Apply(message, [&garden, id] {
    if (GardenFlowerInfo* flower = FindFlower(garden.myFlowerData, id)) {
      SetCareStates(*flower, {kRevivedState, kRevivedState, kRevivedState});
      // The field shows a revived plant without nutrients; the record agrees.
      flower->byVitamin = 0;
    }
    // Unlike water and fertilizer, whose stock is a count in gardenInfo, the revival item is kept
    // in the myManagement bag.
    TakeOneWithoutRemoval(garden.myManagement, goods::REVIVAL);
    garden.scene().Use<IGardenCounters>(
        [](IGardenCounters& counters) { counters.UpdateRevivalCount(); });
    garden.scene().Use<IPlantManager>([id](IPlantManager& plants) {
      plants.UpdateStatusPlant(id, kRevivedState, kRevivedState, kRevivedState, 0);
    });
  });
}

void GardenPacket26_FlowerStateUpdate(GardenServerManager& garden, GardenMessage& message) {
  wire::FlowerStateUpdatePush push;
  Read(message.reader, push);
  const std::uint8_t result = push.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Flower State Update] Code ", result), true);
    });
    return;
  }
  const std::uint8_t id = push.byFlowerID;
  const CareStates states{push.byWaterState, push.byCleanState, push.byFertilizeState};
  const std::uint8_t vitamin = push.byVitaminApply;
  // A push changes the plant alone: no item is taken, no counter is redrawn, and the page's
  // reminders stay as they are whatever the new states.
  garden.Apply(message, [&garden, id, states, vitamin] {
    if (GardenFlowerInfo* flower = FindFlower(garden.myFlowerData, id)) {
      SetCareStates(*flower, states);
      flower->byVitamin = vitamin;
    }
    garden.scene().Use<IPlantManager>([&](IPlantManager& plants) {
      plants.UpdateStatusPlant(id, states.byWaterState, states.byCleanState,
                               states.byFertilizeState, vitamin);
    });
  });
}

void GardenPacket30_Nutrients(GardenServerManager& garden, GardenMessage& message) {
  wire::NutrientsAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    ShowRefusal(garden, message, result, "Insufficient Item!", "[Garden Server] [Nutrients] Code ",
                kHasNutrients, "Flower already have nutrients!");
    return;
  }
  const std::uint8_t id = answer.byFlowerIndex;
  const CareStates states{answer.byWaterState, answer.byCleanState, answer.byFertilizeState};
  garden.Apply(message, [&garden, id, states] {
    if (GardenFlowerInfo* flower = FindFlower(garden.myFlowerData, id)) {
      SetCareStates(*flower, states);
      // The three care states come from the answer, but the nutrient value is fixed at 1, where
      // the page-wide goods store 2 or 3. The same constant goes to the plant manager below, so
      // record and screen agree.
      flower->byVitamin = kSingleNutrient;
    }
    TakeOne(garden.gardenInfo.dwVitaminCount);
    garden.scene().Use<IGardenCounters>(
        [](IGardenCounters& counters) { counters.UpdateNutrientCount(); });
    garden.scene().Use<IPlantManager>([&](IPlantManager& plants) {
      plants.UpdateStatusPlant(id, states.byWaterState, states.byCleanState,
                               states.byFertilizeState, kSingleNutrient);
    });
  });
}

void GardenPacket61_UseBoosterGrowth(GardenServerManager& garden, GardenMessage& message) {
  wire::UseBoosterGrowthAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      if (result == kMaxGrowth) {
        garden.ShowErrorMessage("Flower is already at maximum growth!", true);
      } else {
        garden.ShowMessage(WithCode("[Garden Server] [Use Booster Growth] Code ", result), true);
      }
    });
    return;
  }
  const std::uint8_t id = answer.byFlowerID;
  const std::uint8_t growth = answer.byGrowthLevel;
  const std::uint32_t boosterSN = answer.dwItemSN;
  garden.Apply(message, [&garden, id, growth, boosterSN] {
    if (GardenFlowerInfo* flower = FindFlower(garden.myFlowerData, id)) {
      // The answer holds the plant's resulting level, not a step, so it is stored as it comes,
      // without GrowBy.
      flower->byGrowthLevel = growth;
    }
    TakeFromBag(garden.myManagement, boosterSN, 1);
    garden.scene().Use<IPlantManager>(
        [&](IPlantManager& plants) { plants.UpdatePlantGrowth(id, growth); });
    garden.scene().Use<ICoupleMarket>([](ICoupleMarket& market) { market.RefreshMarketPage(); });
  });
}

void GardenPacket111_UseSpecialBooster(GardenServerManager& garden, GardenMessage& message) {
  wire::UseSpecialBoosterAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      if (result == kHasNutrients) {
        garden.ShowErrorMessage(
            "No plants left to apply nutrients or plants already have nutrients!", true);
      } else if (result == kNoPlantForBooster) {
        garden.ShowErrorMessage(
            "No plants left to apply booster or plants have reached max growth!", true);
      } else {
        garden.ShowMessage(WithCode("[Garden Server] [Use All Nutrient] Code ", result), true);
      }
    });
    return;
  }
  const std::uint8_t page = answer.byGardenPage;
  const std::uint16_t goodSN = answer.wItemID;
  garden.Apply(message, [&garden, page, goodSN] {
    // The good decides both the effect and its strength, as the handler takes neither from the
    // answer: PAGE_NUTRIENT_3 gives a vitamin value of 3, PAGE_GROWTH_1 a single level.
    switch (goodSN) {
      case goods::PAGE_GROWTH_2:
        GrowPage(garden, page, 2);
        break;
      case goods::PAGE_GROWTH_1:
        GrowPage(garden, page, 1);
        break;
      case goods::PAGE_NUTRIENT_3:
        NourishPage(garden, page, 3);
        break;
      case goods::PAGE_NUTRIENT_2:
        NourishPage(garden, page, 2);
        break;
      default:
        // The plants stay unchanged for an unknown good, but one is still taken from the bag
        // below, since the answer reported success.
        Log::Warning("[Garden Server] [Use All Nutrient] Good " + std::to_string(goodSN) +
                     " is not a page-wide good");
        break;
    }
    TakeFromBag(garden.myManagement, goodSN, 1);
    garden.scene().Use<ICoupleMarket>([](ICoupleMarket& market) { market.RefreshMarketPage(); });
  });
}

}  // namespace bloomlet::garden

/*
 * Serves the requests that sow, move, tend, revive, boost and harvest a couple's plants. Each
 * handler reads its payload, builds a PlantRequest, tests the request, edits the copy in
 * `change.next` and calls Finish, which commits and then answers both partners. The Touch calls
 * tell the change what was edited: TouchFlower for one plant, TouchDocument for bag counts, garden
 * points and the list of plants sown. Until the commit the couple's garden is not altered, so a
 * handler may return at any point and its edits are dropped.
 */
#include "services/garden_server/garden_plant_handlers.h"

#include <algorithm>
#include <vector>

#include "garden_wire/plant_care_messages.h"
#include "services/garden_server/garden_care.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_coupons.h"
#include "services/garden_server/garden_harvest.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"

namespace bloomlet::services {
namespace {

constexpr std::uint32_t kRevivalGood = 15;
// The boosters must stay an unbroken run, because HandleUseBoosterGrowth takes the number of
// levels from the offset: 92 grows a plant by 1, 95 by 4.
constexpr std::uint32_t kFirstBooster = 92;
constexpr std::uint32_t kLastBooster = 95;
// HandleUseSpecialBooster accepts 371 to 374 as one range and treats whatever is not a growth good
// as nutrients, so a good added to this run needs its own case there.
constexpr std::uint32_t kGrowthTwo = 371;
constexpr std::uint32_t kGrowthOne = 372;
constexpr std::uint32_t kNutrientsThree = 373;
constexpr std::uint32_t kNutrientsTwo = 374;

// A plant request in progress: the couple's garden and the change on its copy.
struct PlantRequest {
  explicit PlantRequest(GardenRequest& request)
      : request(request),
        server(request.server),
        garden(server.Garden(request.session.weddingSN)),
        change(garden),
        now(server.Clock().Now()) {}

  // The plant `id`, or none with the request refused (no such plant, or on a
  // page the couple has not opened).
  GardenFlower* Flower(std::uint8_t id) {
    // The pointer aims into the change's copy, so writing through it edits what will be committed.
    // It does not outlive RemoveFlower or a growing plant list, which is why handlers copy what
    // they need later.
    GardenFlower* flower = change.FindFlower(id);
    if (flower == nullptr) {
      Refuse(GardenResult::NoSuchObject, "no plant " + std::to_string(id));
      return nullptr;
    }
    // Reading the live state is the same as reading the copy here, since the handlers look their
    // plant up before they edit anything.
    if (!GardenField::PageOpen(garden.state, flower->byGardenPage)) {
      Refuse(GardenResult::PageClosed, "the plant's page is not open");
      return nullptr;
    }
    return flower;
  }

  // The same, refused unless the plant stands at the page and coupon position
  // the request names.
  GardenFlower* FlowerAt(std::uint8_t id, std::uint32_t page, std::uint32_t x, std::uint32_t y) {
    // A null from Flower has already been refused, so it is passed on without a second refusal.
    // The request's x and y are compared with the stored tile after CouponX and CouponY have
    // mapped it, not with the raw bytes.
    GardenFlower* flower = Flower(id);
    if (flower != nullptr && (page != flower->byGardenPage || x != CouponX(flower->byXPos) ||
                              y != CouponY(flower->byYPos))) {
      Refuse(GardenResult::WrongPlace, "the plant is not at that place");
      return nullptr;
    }
    return flower;
  }

  // The `services::` is needed: inside the struct the bare name finds this two-argument member and
  // hides the free function.
  bool CarriedByPartner(std::uint8_t kind, std::uint8_t id) const {
    return services::CarriedByPartner(garden, request.session.gender, kind, id);
  }

  void Refuse(std::uint8_t result, const std::string& why) { request.Refuse(result, why); }

  // Commits the change and answers both partners with the answer
  // `buildAnswer` makes from the kept garden; false (refused with NotSaved)
  // when the store failed.
  template <typename BuildAnswer>
  bool Finish(BuildAnswer&& buildAnswer) {
    if (!CommitChange(request, garden, change)) {
      return false;
    }
    // The answer is built after the commit, so callbacks either capture plain values or look the
    // plant up again in the kept state, and do not rely on pointers into the change.
    server.AnswerCouple(request, Encode(buildAnswer(garden.state)));
    return true;
  }

  // Members are initialised in this order, whatever the constructor's list says. `garden` is
  // fetched through `server`, `change` is made from `garden` and `now` reads the server's clock,
  // so none of them may move above what it uses.
  GardenRequest& request;
  GardenServer& server;
  CoupleGarden& garden;
  GardenChange change;
  // Read once per request, so that all plants changed by a page-wide good get the same time.
  const GardenSeconds now;
};

const GardenRules& RulesOf(const PlantRequest& plant) {
  return plant.server.Rules();
}

// The state a care fills, of a plant or of a kept one.
template <typename Flower>
auto& StateOf(Flower& flower, Care care) {
  // Constness follows the argument: a plant in the change gives a writable field, a kept one a
  // const reference. Fertiliser leaves the switch for the last return, so every path returns
  // something.
  switch (care) {
    case Care::kWater:
      return flower.byWaterState;
    case Care::kClean:
      return flower.byCleanState;
    case Care::kFertilizer:
      break;
  }
  return flower.byFertilizerState;
}

// Water, fertiliser and dust: the plant where the request says, needing the
// care; water and fertiliser spend one from the bag.
template <typename CareRequest, typename CareAnswer>
void ServeCare(GardenRequest& request, Care care) {
  CareRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  const std::uint8_t id = asked.byFlowerID;
  const std::uint32_t page = asked.dwGardenPage;
  const std::uint32_t x = asked.dwXPos;
  const std::uint32_t y = asked.dwYPos;
  PlantRequest plant(request);
  GardenFlower* flower = plant.FlowerAt(id, page, x, y);
  if (flower == nullptr) {
    return;
  }
  // A dead plant gets the same NothingToDo as one whose state is full, whereas nutrients and
  // boosters answer Dead.
  if (IsDead(*flower) || StateOf(*flower, care) >= kFullState) {
    plant.Refuse(GardenResult::NothingToDo, "the plant does not need it");
    return;
  }
  // Dust uses up nothing, so its null supply skips the count as well as TouchDocument. For the
  // other two the pointer aims into the copy, and the unit is not lost if the commit fails.
  std::uint32_t* supply = care == Care::kWater        ? &plant.change.next.dwWaterCount
                          : care == Care::kFertilizer ? &plant.change.next.dwFertilizerCount
                                                      : nullptr;
  if (supply != nullptr) {
    if (*supply == 0) {
      plant.Refuse(GardenResult::NotEnough, "none left in the bag");
      return;
    }
    // The count is unsigned; the test for 0 above keeps it from wrapping round to a huge supply.
    --*supply;
    plant.change.TouchDocument();
  }
  GiveCare(*flower, care, plant.now, RulesOf(plant));
  plant.change.TouchFlower(id);
  plant.Finish([&](const GardenState& kept) {
    // A care does not remove the plant, so the lookup in the kept garden finds it and can be
    // dereferenced.
    const GardenFlower& done = *FindFlower(kept, id);
    return CareAnswer{GardenResult::Success, id, StateOf(done, care), done.byGrowthLevel};
  });
}

}  // namespace

void HandlePlantSeed(GardenRequest& request) {
  wire::PlantSeedRequest sow;
  if (!request.ReadPayload(sow)) {
    return;
  }
  const std::uint32_t seedSN = sow.dwSeedSN;
  const std::uint8_t page = sow.byGardenPage;
  const std::uint8_t x = sow.byXPos;
  const std::uint8_t y = sow.byYPos;
  PlantRequest plant(request);
  GardenState& next = plant.change.next;
  const GardenField& field = plant.server.Field();
  if (!RequireOpenPage(request, next, page)) {
    return;
  }
  if (!field.IsSeed(seedSN)) {
    plant.Refuse(GardenResult::WrongGood, std::to_string(seedSN) + " is not a seed");
    return;
  }
  if (BagCount(next.mySeed, seedSN) == 0) {
    plant.Refuse(GardenResult::NotEnough, "no seed " + std::to_string(seedSN) + " in the bag");
    return;
  }
  // Unlike an accessory, a plant is tested at the very y it is stored with.
  const GardenField::Room room = field.Check(next, page, x, y, field.PlantFootprint(seedSN));
  if (!RequireRoom(request, room, x, y)) {
    return;
  }
  // Plants and accessories are numbered apart, so plant 7 and accessory 7 can stand in the same
  // garden. That is why a carried mark holds the kind beside the id.
  const std::uint8_t id = FreeObjectId(next.myFlowerData, &GardenFlower::byFlowerID);
  if (id == 0) {
    plant.Refuse(GardenResult::FieldFull, "every plant id is taken");
    return;
  }
  TakeFromBag(next.mySeed, seedSN, 1);
  // Appending may relocate the whole list, so no pointer to a plant may be held across this line.
  next.myFlowerData.push_back(SownFlower(id, seedSN, page, x, y, plant.now, RulesOf(plant)));
  plant.change.TouchDocument();
  plant.change.TouchFlower(id);
  plant.Finish([&](const GardenState&) {
    return wire::PlantSeedAnswer{GardenResult::Success, id, seedSN, page, x, y};
  });
}

void HandleMovePlant(GardenRequest& request) {
  wire::MovePlantRequest move;
  if (!request.ReadPayload(move)) {
    return;
  }
  const std::uint8_t id = move.byFlowerID;
  const std::uint8_t page = move.byGardenPage;
  const std::uint8_t x = move.byXPos;
  const std::uint8_t y = move.byYPos;
  PlantRequest plant(request);
  GardenFlower* flower = plant.Flower(id);
  if (flower == nullptr) {
    return;
  }
  const GardenField& field = plant.server.Field();
  // The partner's mark blocks the move, not the asker's own, since the asker normally has the
  // plant picked up. Check is given the plant's id as the object being moved.
  if (page != flower->byGardenPage || plant.CarriedByPartner(UserActionKind::Plant, id) ||
      field.Check(plant.change.next, page, x, y, field.PlantFootprint(flower->dwSeedSN), id) !=
          GardenField::Room::kFree) {
    plant.Refuse(GardenResult::MoveRefused,
                 "the plant cannot go to " + std::to_string(x) + ", " + std::to_string(y));
    return;
  }
  flower->byXPos = x;
  flower->byYPos = y;
  // A move alters the plant's own record alone, so TouchDocument is not called; accessories need
  // it for the same step.
  plant.change.TouchFlower(id);
  plant.Finish([&](const GardenState&) {
    return wire::MovePlantAnswer{GardenResult::Success, id, page, x, y};
  });
}

void HandleHarvestPlant(GardenRequest& request) {
  wire::HarvestPlantRequest harvest;
  if (!request.ReadPayload(harvest)) {
    return;
  }
  // The premium flag is the account's own, not the request's.
  const std::uint8_t id = harvest.byFlowerID;
  const std::uint32_t page = harvest.dwGardenPage;
  const std::uint32_t x = harvest.dwXPos;
  const std::uint32_t y = harvest.dwYPos;
  PlantRequest plant(request);
  GardenFlower* flower = plant.FlowerAt(id, page, x, y);
  if (flower == nullptr) {
    return;
  }
  // A dead plant can be cleared away at any growth level but earns no points and no drops. The
  // flag is taken now because it is still needed after the plant is gone.
  const bool dead = IsDead(*flower);
  if (!dead && flower->byGrowthLevel < kFullGrowth) {
    plant.Refuse(GardenResult::NotReady, "the plant is still growing");
    return;
  }
  if (plant.CarriedByPartner(UserActionKind::Plant, id)) {
    plant.Refuse(GardenResult::CarriedByPartner, "the partner carries the plant");
    return;
  }
  // RemoveFlower ends what `flower` points to, while AddHarvestDrops still needs the plant, hence
  // the copy.
  const GardenFlower harvested = *flower;
  plant.change.RemoveFlower(id);
  const GardenRules& rules = RulesOf(plant);
  if (!dead) {
    plant.change.next.dwGardenPoint += rules.harvestGardenPoints;
    plant.change.TouchDocument();
    if (request.session.homePremium == 1) {
      plant.change.AddCouplePoints(rules.harvestCouplePoints);
    }
    AddHarvestDrops(harvested, rules, plant.server.Random(), plant.change);
  }
  // When the commit fails the plant is still there, so the marks below must stay and no points or
  // drops may be announced.
  if (!plant.Finish([&](const GardenState&) {
        return wire::HarvestPlantAnswer{GardenResult::Success, id};
      })) {
    return;
  }
  // The removal frees the id, and FreeObjectId may give it to the next seed. A mark left behind
  // would make that new plant look carried.
  for (std::optional<CarriedObject>& carried : plant.garden.carried) {
    if (carried && carried->kind == UserActionKind::Plant && carried->id == id) {
      carried.reset();
    }
  }
  if (!dead) {
    // The total is read from the committed garden and goes out after the harvest answer.
    plant.server.PushToCouple(request.session.weddingSN,
                              UpdateGardenPointMessage(plant.garden.state.dwGardenPoint));
    plant.server.PushDrops(request.session.weddingSN, plant.change);
  }
}

void HandleWater(GardenRequest& request) {
  ServeCare<wire::WaterRequest, wire::WaterAnswer>(request, Care::kWater);
}

void HandleFertilize(GardenRequest& request) {
  ServeCare<wire::FertilizeRequest, wire::FertilizeAnswer>(request, Care::kFertilizer);
}

void HandleDust(GardenRequest& request) {
  ServeCare<wire::DustRequest, wire::DustAnswer>(request, Care::kClean);
}

void HandleRevival(GardenRequest& request) {
  wire::RevivalRequest revive;
  if (!request.ReadPayload(revive)) {
    return;
  }
  const std::uint8_t id = revive.byFlowerID;
  PlantRequest plant(request);
  GardenFlower* flower = plant.Flower(id);
  if (flower == nullptr) {
    return;
  }
  if (!IsDead(*flower)) {
    plant.Refuse(GardenResult::NotDead, "the plant is alive");
    return;
  }
  // Here the taking is itself the test, and it comes before Revive. Both act on the copy, so the
  // good is not spent if the commit fails.
  if (!TakeFromBag(plant.change.next.myManagement, kRevivalGood, 1, true)) {
    plant.Refuse(GardenResult::NotEnough, "no revival good in the bag");
    return;
  }
  Revive(*flower, plant.now, RulesOf(plant));
  plant.change.TouchDocument();
  plant.change.TouchFlower(id);
  plant.Finish([&](const GardenState&) { return wire::RevivalAnswer{GardenResult::Success, id}; });
}

void HandleNutrients(GardenRequest& request) {
  wire::NutrientsRequest give;
  if (!request.ReadPayload(give)) {
    return;
  }
  const std::uint8_t id = give.byFlowerID;
  PlantRequest plant(request);
  GardenFlower* flower = plant.Flower(id);
  if (flower == nullptr) {
    return;
  }
  if (IsDead(*flower)) {
    plant.Refuse(GardenResult::Dead, "the plant is dead");
    return;
  }
  // Nutrients do not add up: a plant takes new ones once byVitamin is back at 0. As this test
  // comes first, a fully grown plant that still has some answers HasNutrients rather than
  // FullyGrown.
  if (flower->byVitamin != 0) {
    plant.Refuse(GardenResult::HasNutrients, "the plant has nutrients");
    return;
  }
  if (flower->byGrowthLevel >= kFullGrowth) {
    plant.Refuse(GardenResult::FullyGrown, "the plant is fully grown");
    return;
  }
  if (plant.change.next.dwVitaminCount == 0) {
    plant.Refuse(GardenResult::NotEnough, "no nutrients in the bag");
    return;
  }
  --plant.change.next.dwVitaminCount;
  GiveNutrients(*flower, 1, plant.now, RulesOf(plant));
  plant.change.TouchDocument();
  plant.change.TouchFlower(id);
  // The answer carries the three care states as GiveNutrients left them, kept by value so that it
  // does not depend on `flower` after the commit.
  const GardenFlower given = *flower;
  plant.Finish([&](const GardenState&) {
    return wire::NutrientsAnswer{GardenResult::Success, id, given.byWaterState, given.byCleanState,
                                 given.byFertilizerState};
  });
}

void HandleUseBoosterGrowth(GardenRequest& request) {
  wire::UseBoosterGrowthRequest boost;
  if (!request.ReadPayload(boost)) {
    return;
  }
  const std::uint8_t id = boost.byFlowerID;
  const std::uint32_t boosterSN = boost.dwItemSN;
  PlantRequest plant(request);
  // Besides refusing other goods, this range keeps the subtraction in the Grow call from wrapping
  // below zero.
  if (boosterSN < kFirstBooster || boosterSN > kLastBooster) {
    plant.Refuse(GardenResult::WrongGood, std::to_string(boosterSN) + " is not a booster");
    return;
  }
  GardenFlower* flower = plant.Flower(id);
  if (flower == nullptr) {
    return;
  }
  if (IsDead(*flower)) {
    plant.Refuse(GardenResult::Dead, "the plant is dead");
    return;
  }
  if (flower->byGrowthLevel >= kFullGrowth) {
    plant.Refuse(GardenResult::FullyGrown, "the plant is fully grown");
    return;
  }
  if (!TakeFromBag(plant.change.next.myManagement, boosterSN, 1)) {
    plant.Refuse(GardenResult::NotEnough, "no booster " + std::to_string(boosterSN));
    return;
  }
  // The place in the run gives the levels to grow: 92 - 92 + 1 = 1, 94 - 92 + 1 = 3.
  Grow(*flower, static_cast<int>(boosterSN - kFirstBooster + 1), plant.now, RulesOf(plant));
  const std::uint8_t level = flower->byGrowthLevel;
  plant.change.TouchDocument();
  plant.change.TouchFlower(id);
  plant.Finish([&](const GardenState&) {
    return wire::UseBoosterGrowthAnswer{GardenResult::Success, id, level, boosterSN};
  });
}

void HandleUseSpecialBooster(GardenRequest& request) {
  wire::UseSpecialBoosterRequest use;
  if (!request.ReadPayload(use)) {
    return;
  }
  const std::uint16_t goodSN = use.wItemID;
  const std::uint8_t page = use.byGardenPage;
  PlantRequest plant(request);
  GardenState& next = plant.change.next;
  if (goodSN < kGrowthTwo || goodSN > kNutrientsTwo) {
    plant.Refuse(GardenResult::WrongGood, std::to_string(goodSN) + " is not a page-wide good");
    return;
  }
  if (!RequireOpenPage(request, next, page)) {
    return;
  }
  // The good is just counted here and taken once after the loop, so a page of ten plants costs the
  // same single item as a page of one.
  if (BagCount(next.myManagement, goodSN) == 0) {
    plant.Refuse(GardenResult::NotEnough, "no good " + std::to_string(goodSN));
    return;
  }
  const bool growth = goodSN == kGrowthTwo || goodSN == kGrowthOne;
  // The same plants the client changes: every plant of the page below full
  // growth, or every one without nutrients.
  std::vector<GardenFlower*> targets;
  // The pointers stay valid because the plant list is not resized before their last use. The
  // filter does not ask IsDead, nor growth when nutrients are given, so it reaches plants that the
  // single-plant handlers refuse.
  for (GardenFlower& flower : next.myFlowerData) {
    if (flower.byGardenPage == page &&
        (growth ? flower.byGrowthLevel < kFullGrowth : flower.byVitamin == 0)) {
      targets.push_back(&flower);
    }
  }
  // An empty selection is refused before anything is spent, with a result that tells the client
  // which kind of good found no taker.
  if (targets.empty()) {
    plant.Refuse(growth ? GardenResult::NothingToBoost : GardenResult::HasNutrients,
                 "no plant on the page takes it");
    return;
  }
  for (GardenFlower* flower : targets) {
    // Traced by number: 371 grows each target by 2 and 372 by 1, while 373 gives nutrients with 3
    // and 374 with 2. The higher number of each pair is the weaker good.
    if (growth) {
      Grow(*flower, goodSN == kGrowthTwo ? 2 : 1, plant.now, RulesOf(plant));
    } else {
      GiveNutrients(*flower, goodSN == kNutrientsThree ? 3 : 2, plant.now, RulesOf(plant));
    }
    plant.change.TouchFlower(flower->byFlowerID);
  }
  TakeFromBag(next.myManagement, goodSN, 1);
  plant.change.TouchDocument();
  plant.Finish([&](const GardenState&) {
    return wire::UseSpecialBoosterAnswer{GardenResult::Success, page, goodSN};
  });
}

}  // namespace bloomlet::services

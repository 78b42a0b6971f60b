/*
 * Serves the requests a user makes in the couple's secret garden, from entering it and accepting
 * its terms to growing herbs and collecting their pick-ups. Handlers that change the garden edit
 * the copy `change.next` held by a SecretRequest, so a refusal part-way simply drops the edits
 * with the copy. Answers to the partners and the session's entry flag follow a successful commit.
 * `session.inSecretGarden` is set on loading and cleared on exit, and the handlers in between
 * depend on it, so a load has to come first. Tile, growth and prize rules come from the
 * secret_herbs functions.
 */
#include "services/garden_server/secret_garden_handlers.h"

#include <algorithm>
#include <string>

#include "garden_wire/coupon_coords.h"
#include "garden_wire/secret_garden_messages.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_field.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"
#include "services/garden_server/secret_herbs.h"

namespace bloomlet::services {
namespace {

constexpr std::uint8_t kNotThisCouple = 3;
// Inclusive: the check uses `>`, so ids 0 to 6 pass.
constexpr std::uint8_t kHighestSecretAction = 6;  // SECRET_ACTION_EXPANSION

// Returns a reference so that the same helper serves both the terms check, which reads the flag,
// and the acceptance, which sets it.
std::uint8_t& OwnUse(GardenState& garden, Gender gender) {
  return gender == Gender::Female ? garden.byFemaleUse : garden.byMaleUse;
}

Bytes SecretTiles(const GardenState& garden) {
  return Bytes(garden.bySecretTiles.begin(), garden.bySecretTiles.end());
}

wire::HerbEntry HerbOf(const GardenSecretFlower& herb) {
  return {herb.byFlowerID,   herb.dwSeedSN,         herb.byXPos,       herb.byYPos,
          herb.byWaterState, herb.byFertilizeState, herb.byGrowthLevel};
}

// Builds the answer from the state it is given. The load handler passes the changed copy, so a
// first entry already shows its newly opened tiles.
wire::LoadSecretGardenAnswer LoadAnswer(const GardenState& garden) {
  wire::LoadSecretGardenAnswer answer;
  answer.dwSecretFieldId = garden.dwSecretFieldId;
  answer.byMaleUse = garden.byMaleUse;
  answer.byFemaleUse = garden.byFemaleUse;
  answer.bySecretTiles = SecretTiles(garden);
  for (const GardenBagItem& seed : garden.mySecretSeed) {
    answer.seeds.push_back({seed.dwItemSN, seed.dwItemCount});
  }
  for (const GardenBagItem& item : garden.mySecretItem) {
    answer.items.push_back({item.dwItemSN, item.dwItemCount});
  }
  for (const GardenSecretFlower& herb : garden.mySecretFlowerData) {
    answer.herbs.push_back(HerbOf(herb));
  }
  for (const GardenSecretCoupon& coupon : garden.mySecretCouponData) {
    // Sends only id and place. The item inside stays on the server until the pick-up is opened.
    answer.coupons.push_back({coupon.byCouponID, coupon.dwXPos, coupon.dwYPos});
  }
  return answer;
}

// True when the connection is in the secret garden; refuses the request otherwise.
bool InSecretGarden(GardenRequest& request) {
  if (!request.session.inSecretGarden) {
    request.Refuse(GardenResult::NotInSecretGarden, "not in the secret garden");
    return false;
  }
  return true;
}

// A secret garden request in progress: the couple's garden and the change
// on its copy.
struct SecretRequest {
  explicit SecretRequest(GardenRequest& request)
      : request(request),
        server(request.server),
        garden(server.Garden(request.session.weddingSN)),
        change(garden),
        now(server.Clock().Now()) {}

  // Read through the server on every call, so no second copy of the rules is kept here.
  const SecretGardenRules& Rules() const { return server.Rules().secret; }

  // The user is in the secret garden and has accepted its terms.
  bool MayAct() {
    if (!InSecretGarden(request)) {
      return false;
    }
    // Looks at the requester's own flag only; the partner's acceptance does not count for them.
    if (OwnUse(change.next, request.session.gender) == 0) {
      request.Refuse(GardenResult::TermsNotAccepted, "the secret garden's terms are not accepted");
      return false;
    }
    return true;
  }

  // Herb `id` standing at (x, y) in the request's coordinates; none, with
  // the request refused, otherwise.
  GardenSecretFlower* HerbAt(std::uint8_t id, std::uint32_t x, std::uint32_t y, bool couponCoords) {
    // Edits made through this pointer are edits of the change, and Finish commits them. Do not use
    // it after the herb has been removed.
    GardenSecretFlower* herb = change.FindSecretFlower(id);
    if (herb == nullptr) {
      request.Refuse(GardenResult::NoSuchObject, "no herb " + std::to_string(id));
      return nullptr;
    }
    // Herbs are stored in tile coordinates, but a harvest names its place in pick-up coordinates.
    // The stored position is converted, not the request's, so the comparison below is exact in
    // either system.
    const std::uint32_t herbX =
        couponCoords ? wire::SecretFlowerXToCouponX(herb->byXPos) : herb->byXPos;
    const std::uint32_t herbY =
        couponCoords ? wire::SecretFlowerYToCouponY(herb->byYPos) : herb->byYPos;
    if (x != herbX || y != herbY) {
      request.Refuse(GardenResult::WrongPlace, "the herb is not at that place");
      return nullptr;
    }
    return herb;
  }

  // Commits the change and answers both partners with `answer`.
  template <typename Msg>
  bool Finish(const Msg& answer) {
    // Done here so that no handler ending in Finish can forget it. Handlers that commit by
    // themselves have to call TouchDocument on their own.
    change.TouchDocument();
    return CommitAndAnswer(request, garden, change, answer);
  }

  // Members are initialised in this order, and `garden` is found through `server` while `change`
  // is built from `garden`. Reordering them would read members before they are set.
  GardenRequest& request;
  GardenServer& server;
  CoupleGarden& garden;
  GardenChange change;
  // Read once, so all times that one request writes into a herb agree.
  const GardenSeconds now;
};

// Growth level plays no part: a dead herb still holds its tile until it is harvested away or
// revived. A herb off the field has no tile index and so matches none.
bool TileTaken(const GardenState& garden, std::size_t tile) {
  return std::any_of(garden.mySecretFlowerData.begin(), garden.mySecretFlowerData.end(),
                     [tile](const GardenSecretFlower& herb) {
                       return SecretTileOfHerb(herb.byXPos, herb.byYPos) == tile;
                     });
}

enum class HerbCare { kWater, kFertilizer };

// Watering and fertilising follow the same steps and differ in the state they set, the counter
// they spend and the answer they send. CareRequest needs byFlowerID, dwXPos and dwYPos.
template <typename CareRequest>
void ServeHerbCare(GardenRequest& request, HerbCare care) {
  CareRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  SecretRequest secret(request);
  if (!secret.MayAct()) {
    return;
  }
  GardenSecretFlower* herb = secret.HerbAt(asked.byFlowerID, asked.dwXPos, asked.dwYPos, false);
  if (herb == nullptr) {
    return;
  }
  // Leaves levels 1 and 2, the only ones at which care can still matter.
  if (herb->byGrowthLevel == kHerbDead || herb->byGrowthLevel >= kHerbRipe) {
    request.Refuse(GardenResult::SecretCareIgnored, "the herb is dead or ripe");
    return;
  }
  std::uint8_t& state = care == HerbCare::kWater ? herb->byWaterState : herb->byFertilizeState;
  // Each kind of care is taken once; a repeat is refused before the supply is touched.
  if (state != 0) {
    request.Refuse(GardenResult::NothingToDo, "the herb does not need it");
    return;
  }
  // A reference into the copy, so the decrement below is committed together with the herb's new
  // state or not at all.
  std::uint32_t& supply = care == HerbCare::kWater ? secret.change.next.dwWaterCount
                                                   : secret.change.next.dwFertilizerCount;
  if (supply == 0) {
    request.Refuse(GardenResult::NotEnough, "none left in the bag");
    return;
  }
  --supply;
  state = 1;
  // Restarts the neglect period. With the default 12 hours, a herb sown at hour 0 and watered at
  // hour 10 can die from hour 22 on, not from hour 12.
  herb->updatedAt = secret.now;
  // Must come after `state` is set. The first of the two cares changes nothing here; the second
  // one finds both states set and fixes the ripening time.
  StartRipening(*herb, secret.now, secret.Rules());
  secret.change.TouchSecretFlower(herb->byFlowerID);
  if (care == HerbCare::kWater) {
    secret.Finish(wire::SecretWaterAnswer{GardenResult::Success, herb->byFlowerID, state});
  } else {
    secret.Finish(wire::SecretFertilizerAnswer{GardenResult::Success, herb->byFlowerID, state, 0,
                                               herb->byGrowthLevel});
  }
}

}  // namespace

void HandleLoadSecretGarden(GardenRequest& request) {
  wire::LoadSecretGardenRequest load;
  if (!request.ReadPayload(load)) {
    return;
  }
  // Entering twice is refused before any garden state is looked up.
  if (request.session.inSecretGarden) {
    request.Refuse(GardenResult::Ignored);
    return;
  }
  // The zero test is needed on its own: without it a session with wedding SN 0 could load by also
  // sending 0.
  if (request.session.weddingSN == 0 || load.dwWeddingSN != request.session.weddingSN) {
    request.Refuse(kNotThisCouple);
    return;
  }
  SecretRequest secret(request);
  // True on the couple's first entry only, so later entries do not mark the document as changed.
  if (OpenSecretGarden(secret.change.next, secret.garden.weddingSN, secret.Rules())) {
    secret.change.TouchDocument();
  }
  std::string error;
  // Encoded before the commit, so an answer that cannot be encoded leaves the garden uncommitted
  // and the user outside.
  const Bytes answer = Encode(LoadAnswer(secret.change.next), &error);
  if (answer.empty()) {
    request.ReplyOrRefuse(answer, error);
    return;
  }
  if (!CommitChange(request, secret.garden, secret.change)) {
    return;
  }
  // Set only once the commit has succeeded; after a failed one the user can send the load again.
  request.session.inSecretGarden = true;
  request.Reply(answer);
}

void HandleExitSecretGarden(GardenRequest& request) {
  wire::ExitSecretGardenRequest exit;
  if (!request.ReadPayload(exit)) {
    return;
  }
  if (!InSecretGarden(request)) {
    return;
  }
  // Leaving touches the session alone. The garden is unchanged, so there is nothing to commit.
  request.session.inSecretGarden = false;
  request.Answer(wire::ExitSecretGardenAnswer{GardenResult::Success});
}

void HandleAcceptUseSecretGarden(GardenRequest& request) {
  wire::AcceptUseSecretGardenRequest accept;
  if (!request.ReadPayload(accept)) {
    return;
  }
  // MayAct cannot be used here: it would refuse exactly the users who still have to accept.
  if (!InSecretGarden(request)) {
    return;
  }
  // A user can accept only for their own gender, never on the partner's behalf.
  if (accept.byGender != static_cast<std::uint8_t>(request.session.gender)) {
    request.Refuse(GardenResult::NotYours, "gender " + std::to_string(accept.byGender));
    return;
  }
  SecretRequest secret(request);
  // Accepting again just writes the same 1, so a repeated request does no harm.
  OwnUse(secret.change.next, request.session.gender) = 1;
  secret.change.TouchDocument();
  wire::AcceptUseSecretGardenAnswer answer;
  answer.bySecretTiles = SecretTiles(secret.change.next);
  if (CommitChange(request, secret.garden, secret.change)) {
    request.Answer(answer);
  }
}

void HandleSecretGardenExpansion(GardenRequest& request) {
  wire::SecretGardenExpansionRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  SecretRequest secret(request);
  if (!secret.MayAct()) {
    return;
  }
  const SecretGardenRules& rules = secret.Rules();
  // The request has to name the configured deed, although the server knows which good it will
  // spend.
  if (asked.dwItemSN != rules.plotDeedSN) {
    request.Refuse(GardenResult::WrongGood, "not a plot deed: " + std::to_string(asked.dwItemSN));
    return;
  }
  // Expansion rows run from 0 while herb rows run from 1: expansion (3, 4) and herb (3, 5) both
  // mean tile 4 * 10 + 3 = 43.
  const std::optional<std::size_t> tile = SecretTileOfExpansion(asked.byXPos, asked.byYPos);
  GardenState& next = secret.change.next;
  if (!tile) {
    request.Refuse(GardenResult::OffTheField, "no such secret tile");
    return;
  }
  if (SecretTileOpen(next, *tile)) {
    request.Refuse(GardenResult::Covered, "the tile is open already");
    return;
  }
  if (!BesideOpenSecretTile(next, *tile)) {
    request.Refuse(GardenResult::NotBesideOpenTile, "no open tile beside it");
    return;
  }
  const auto deed =
      std::find_if(next.myItem.begin(), next.myItem.end(),
                   [&](const GardenTimedItem& item) { return item.dwItemSN == rules.plotDeedSN; });
  if (deed == next.myItem.end()) {
    request.Refuse(GardenResult::NotEnough, "no plot deed");
    return;
  }
  // One entry is one deed, so a couple holding several loses just the first found. `deed` is
  // invalid from here on.
  next.myItem.erase(deed);
  next.bySecretTiles[*tile] = 1;
  secret.Finish(wire::SecretGardenExpansionAnswer{GardenResult::Success, asked.byXPos, asked.byYPos,
                                                  rules.plotDeedSN});
}

void HandleSecretPlantSeed(GardenRequest& request) {
  wire::SecretPlantSeedRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  SecretRequest secret(request);
  if (!secret.MayAct()) {
    return;
  }
  GardenState& next = secret.change.next;
  const std::optional<std::size_t> tile = SecretTileOfHerb(asked.byXPos, asked.byYPos);
  // The order matters: `!tile` stops the test before `*tile` is read for a place off the field.
  if (FindHerbKind(secret.Rules(), asked.dwSeedSN) == nullptr || !tile ||
      !SecretTileOpen(next, *tile) || TileTaken(next, *tile)) {
    request.Refuse(GardenResult::CannotPlant, "not a herb seed, or no free open tile");
    return;
  }
  // Zero means that no id is free, which is why no herb may carry id 0.
  const std::uint8_t id = FreeObjectId(next.mySecretFlowerData, &GardenSecretFlower::byFlowerID);
  if (id == 0) {
    request.Refuse(GardenResult::CannotPlant, "every herb id is taken");
    return;
  }
  // Taken last, after every other reason to refuse has been ruled out.
  if (!TakeFromBag(next.mySecretSeed, asked.dwSeedSN, 1)) {
    request.Refuse(GardenResult::NotEnough, "no such seed in the secret bag");
    return;
  }
  GardenSecretFlower herb;
  herb.byFlowerID = id;
  herb.dwSeedSN = asked.dwSeedSN;
  herb.byXPos = asked.byXPos;
  herb.byYPos = asked.byYPos;
  herb.byGrowthLevel = kHerbSown;
  herb.plantedAt = secret.now;
  // Starts the neglect period at sowing. A zero here would mark the herb as unscheduled for
  // ScheduleHerbIfUnscheduled.
  herb.updatedAt = secret.now;
  next.mySecretFlowerData.push_back(herb);
  secret.change.TouchSecretFlower(id);
  secret.Finish(wire::SecretPlantSeedAnswer{GardenResult::Success, HerbOf(herb)});
}

void HandleSecretWater(GardenRequest& request) {
  ServeHerbCare<wire::SecretWaterRequest>(request, HerbCare::kWater);
}

void HandleSecretFertilizer(GardenRequest& request) {
  ServeHerbCare<wire::SecretFertilizerRequest>(request, HerbCare::kFertilizer);
}

void HandleSecretRevival(GardenRequest& request) {
  wire::SecretRevivalRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  SecretRequest secret(request);
  if (!secret.MayAct()) {
    return;
  }
  GardenSecretFlower* herb = secret.HerbAt(asked.byFlowerID, asked.dwXPos, asked.dwYPos, false);
  if (herb == nullptr) {
    return;
  }
  if (herb->byGrowthLevel != kHerbDead) {
    request.Refuse(GardenResult::NotDead, "the herb is alive");
    return;
  }
  // The client keeps the entry at zero, so the server does too.
  if (!TakeFromBag(secret.change.next.myManagement, secret.Rules().revivalSN, 1, true)) {
    request.Refuse(GardenResult::NotEnough, "no revival good");
    return;
  }
  // StartRipening returns early for a dead herb, a missing care state or a ripening time already
  // set, so all three are reset before it is called. A herb of seed 96 revived at time 1000 then
  // ripens at 1000 + 440 = 1440 without further care.
  herb->byWaterState = 1;
  herb->byFertilizeState = 1;
  herb->byGrowthLevel = kHerbSown;
  herb->updatedAt = secret.now;
  herb->ripensAt = 0;
  StartRipening(*herb, secret.now, secret.Rules());
  secret.change.TouchSecretFlower(herb->byFlowerID);
  secret.Finish(
      wire::SecretRevivalAnswer{GardenResult::Success, herb->byFlowerID, herb->byGrowthLevel});
}

void HandleSecretHarvest(GardenRequest& request) {
  wire::SecretHarvestRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  SecretRequest secret(request);
  if (!secret.MayAct()) {
    return;
  }
  GardenSecretFlower* herb = secret.HerbAt(asked.byFlowerID, asked.dwXPos, asked.dwYPos, true);
  if (herb == nullptr) {
    return;
  }
  GardenState& next = secret.change.next;
  std::vector<GardenSecretCoupon> drops;
  // A dead herb is cleared away without drops, and the pick-up limit does not stand in its way.
  if (herb->byGrowthLevel != kHerbDead) {
    if (herb->byGrowthLevel < kHerbRipe) {
      request.Refuse(GardenResult::NotReady, "the herb is not ripe");
      return;
    }
    const HerbKind* kind = FindHerbKind(secret.Rules(), herb->dwSeedSN);
    // A seed no longer in the rules drops nothing, but its herb is still removed and the tile
    // freed.
    const std::uint32_t count = kind != nullptr ? kind->pickUps : 0;
    // All or nothing: with a limit of 40 and 38 pick-ups lying, a harvest of 2 passes and one of 3
    // is refused.
    if (next.mySecretCouponData.size() + count > secret.Rules().pickUpLimit) {
      request.Refuse(GardenResult::HerbStorageFull, "the field's herb pick-ups are full");
      return;
    }
    // `kind` may be null, but then `count` is 0 and the loop ends before reading it.
    for (std::uint32_t i = 0; i < count && !kind->prizes.empty(); ++i) {
      GardenSecretCoupon coupon;
      coupon.byCouponID = FreeObjectId(next.mySecretCouponData, &GardenSecretCoupon::byCouponID);
      if (coupon.byCouponID == 0) {
        break;  // every id taken: only with a limit above 255
      }
      // HerbAt has matched this place with the herb's own. All drops of one harvest lie on it, so
      // only their ids tell them apart.
      coupon.dwXPos = asked.dwXPos;
      coupon.dwYPos = asked.dwYPos;
      // The prize is drawn now and stored with the pick-up; opening it later involves no chance.
      coupon.dwItemSN = DrawHerbPrize(kind->prizes, secret.server.Random());
      coupon.dwItemCount = 1;
      // Must happen before the next turn, as FreeObjectId finds a free id by looking at this list.
      next.mySecretCouponData.push_back(coupon);
      drops.push_back(coupon);
    }
  }
  // Copied because `herb` must not be read once the flower is removed.
  const std::uint8_t id = herb->byFlowerID;
  secret.change.RemoveSecretFlower(id);
  if (!secret.Finish(wire::SecretHarvestAnswer{GardenResult::Success, id})) {
    return;
  }
  // Sent after the commit, one push per pick-up, so the partners never see a drop that was not
  // stored.
  for (const GardenSecretCoupon& coupon : drops) {
    secret.server.PushToCouple(
        secret.garden.weddingSN,
        Encode(wire::SecretItemDropPush{GardenResult::Success,
                                        {coupon.byCouponID, coupon.dwXPos, coupon.dwYPos}}));
  }
}

void HandleSecretUserAction(GardenRequest& request) {
  wire::SecretUserActionRequest action;
  if (!request.ReadPayload(action)) {
    return;
  }
  if (!InSecretGarden(request)) {
    return;
  }
  if (action.byGender != static_cast<std::uint8_t>(request.session.gender)) {
    request.Refuse(GardenResult::NotYours, "gender " + std::to_string(action.byGender));
    return;
  }
  // Checked before relaying, so the partner's client receives only values 0 or 1 for byShow and
  // known ids.
  if (action.byShow > 1 || action.byID > kHighestSecretAction) {
    request.Refuse(GardenResult::BadAction, "no such secret tool");
    return;
  }
  request.server.AnswerCouple(
      request, Encode(wire::SecretUserActionAnswer{GardenResult::Success, action.byGender,
                                                   action.byShow, action.byID}));
}

void HandleSecretOpenCoupon(GardenRequest& request) {
  wire::SecretOpenCouponRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  SecretRequest secret(request);
  if (!secret.MayAct()) {
    return;
  }
  std::vector<GardenSecretCoupon>& coupons = secret.change.next.mySecretCouponData;
  const auto found = std::find_if(
      coupons.begin(), coupons.end(),
      [&](const GardenSecretCoupon& coupon) { return coupon.byCouponID == asked.byCouponID; });
  if (found == coupons.end()) {
    request.Refuse(GardenResult::NoSuchObject, "no pick-up " + std::to_string(asked.byCouponID));
    return;
  }
  // Compared directly: pick-ups are stored in the coordinates the harvest request used, so no
  // conversion is needed.
  if (found->dwXPos != asked.dwXPos || found->dwYPos != asked.dwYPos) {
    request.Refuse(GardenResult::WrongPlace, "the pick-up is not at that place");
    return;
  }
  // A copy, since erasing invalidates `found` and the answer still needs its fields.
  const GardenSecretCoupon coupon = *found;
  coupons.erase(found);
  // Removal and gain belong to the same commit, so a pick-up can neither be lost nor pay out
  // twice.
  AddToBag(secret.change.next.mySecretItem, coupon.dwItemSN, coupon.dwItemCount);
  secret.change.TouchDocument();
  wire::SecretOpenCouponAnswer mine{
      GardenResult::Success, 1, coupon.byCouponID, coupon.dwXPos, coupon.dwYPos, coupon.dwItemSN};
  // The partners' answers differ in byMe alone. Finish sends a single answer to both, so this
  // handler commits by itself.
  wire::SecretOpenCouponAnswer partner = mine;
  partner.byMe = 0;
  if (CommitChange(request, secret.garden, secret.change)) {
    secret.server.AnswerCouple(request, Encode(mine), Encode(partner));
  }
}

}  // namespace bloomlet::services

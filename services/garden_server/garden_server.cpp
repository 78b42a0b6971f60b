/*
 * Serves couples' shared gardens over TCP: a message is checked, routed by its opcode to a
 * handler, and the handler's change is written to the store before its answers leave. Changes
 * accepted in one turn can share a transaction; their answers are held until it commits, and if it
 * fails the changes are saved one by one and the failed ones refused. A timer applies care cycle
 * marks to the loaded gardens in slices. On a Postgres store several servers may hold the same
 * garden, so a couple is locked per transaction, its version compared with the copy in memory, and
 * notices carry messages to the partner's server.
 */
#include "services/garden_server/garden_server.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/hex.h"
#include "base/log.h"
#include "net/packet.h"
#include "services/garden_server/garden_bank.h"
#include "services/garden_server/garden_bugs.h"
#include "services/garden_server/garden_care.h"
#include "services/garden_server/garden_cycle.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_routes.h"
#include "services/garden_server/secret_herbs.h"
#include "services/program/server_directory.h"
#include "services/store/database.h"

namespace bloomlet::services {
namespace {

constexpr std::size_t kGardenHeader = 4;  // size word, marker, opcode
constexpr auto kClockSaveInterval = std::chrono::minutes(1);
// A request whose couple another garden server holds is tried again after this.
constexpr auto kCoupleBusyWait = std::chrono::milliseconds(1);
constexpr auto kDeadServersInterval = std::chrono::minutes(1);

// A notice: "<instance> <wedding SN> <version> <requester SN>" and then the
// partner's messages, each " " and its hex. One past NOTIFY's limit goes
// without messages (the partner's server reads the garden again).
constexpr std::size_t kMostNotice = 7900;

// The parsed form of what AnnounceChanges sends. The version is the couple's stored version after
// the sender's change; the requester's number lets the receiving server leave out a connection of
// that same user.
struct Notice {
  std::uint64_t instance = 0;
  std::uint32_t weddingSN = 0;
  std::int64_t version = 0;
  std::uint32_t actorSN = 0;
  std::vector<Bytes> messages;
};

// Splits on single spaces. "7 12 3 99 0a0b" gives instance 7, couple 12, version 3, requester 99
// and one message of two bytes. With a field missing, as in "7 12", the third word starts at 5,
// past the size of 4, so substr throws out_of_range and the result is empty. A word that is no
// number or no hex also gives an empty result, so a notice is taken whole or not at all.
std::optional<Notice> ParseNotice(const std::string& payload) {
  Notice notice;
  std::size_t at = 0;
  const auto word = [&]() -> std::string_view {
    const std::size_t end = std::min(payload.find(' ', at), payload.size());
    const std::string_view found = std::string_view(payload).substr(at, end - at);
    // Steps over the space. After the last word this is one past the size, which is what ends the
    // message loop below.
    at = end + 1;
    return found;
  };
  try {
    notice.instance = std::stoull(std::string(word()));
    notice.weddingSN = static_cast<std::uint32_t>(std::stoul(std::string(word())));
    notice.version = std::stoll(std::string(word()));
    notice.actorSN = static_cast<std::uint32_t>(std::stoul(std::string(word())));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  while (at < payload.size()) {
    std::optional<Bytes> message = HexDecode(word());
    if (!message) {
      return std::nullopt;
    }
    notice.messages.push_back(std::move(*message));
  }
  return notice;
}

// The garden time a new clock starts at: never before the last one saved.
GardenSeconds ClockOrigin(Store& store) {
  // Takes the later of the real time and the saved value: with 5000 saved and a real time of 4000
  // the clock starts at 5000. Starting at 4000 would put the garden back before marks and
  // schedules already made. A saved text that is no number is logged and the real time is used.
  GardenSeconds origin = GardenClock::RealNow();
  if (const std::optional<std::string> saved = store.GetSetting(ServiceSettings::kGardenClock)) {
    try {
      origin = std::max<GardenSeconds>(origin, std::stoll(*saved));
    } catch (const std::exception&) {
      Log::Warning("[Garden Server] saved garden clock \"" + *saved + "\" is not a number");
    }
  }
  return origin;
}

// Whether `next` differs from `previous` in the field counters alone, as far
// as the document holds (plants and coupons are rows of their own).
bool OnlyCountersDiffer(const GardenState& next, const GardenState& previous) {
  // Builds `previous` with the counters, plants and coupons of `next`; if that equals `next`,
  // nothing else changed. Water going from 3 to 2 together with a grown plant counts as counters
  // alone, while a changed king worm flag leaves the two unequal and makes WriteChange store the
  // whole document.
  GardenState probe = previous;
  probe.dwGardenPoint = next.dwGardenPoint;
  probe.dwWaterCount = next.dwWaterCount;
  probe.dwFertilizerCount = next.dwFertilizerCount;
  probe.dwVitaminCount = next.dwVitaminCount;
  probe.myFlowerData = next.myFlowerData;
  probe.myCouponData = next.myCouponData;
  return probe == next;
}

// Queues a change's rows and leaves the commit to the caller. `previous` must be the state the
// change was made from, since the choice between counters and document rests on it. Removals of
// plants, coupons and herbs are queued before the puts of their kind, so an id freed and taken
// again within one change ends with its new row.
void WriteChange(GardenStore::Batch& batch, std::uint32_t weddingSN, const GardenChange& change,
                 const GardenState& previous) {
  if (change.Document()) {
    // What changes most often (a care's water or fertiliser) does not
    // rewrite the whole document.
    if (OnlyCountersDiffer(change.next, previous)) {
      batch.PutCounters(weddingSN, change.next);
    } else {
      batch.PutDocument(weddingSN, change.next);
    }
  }
  for (const std::uint8_t id : change.RemovedFlowers()) {
    batch.RemoveFlower(weddingSN, id);
  }
  for (const std::uint8_t id : change.Flowers()) {
    // An id can be marked as touched and be gone from `next` by the end of the change; then there
    // is no row to write.
    if (const GardenFlower* flower = FindFlower(change.next, id)) {
      batch.PutFlower(weddingSN, *flower);
    }
  }
  if (change.CouplePoints() != 0) {
    batch.AddCouplePoints(weddingSN, change.CouplePoints());
  }
  if (change.CoupleDens() != 0) {
    batch.AddCoupleDens(weddingSN, change.CoupleDens());
  }
  for (const std::uint8_t id : change.RemovedCoupons()) {
    batch.RemoveCoupon(weddingSN, id);
  }
  for (const GardenCoupon& coupon : change.DroppedCoupons()) {
    batch.PutCoupon(weddingSN, coupon);
  }
  for (const GardenGift& gift : change.Gifts()) {
    batch.PutGift(weddingSN, gift);
  }
  for (const std::uint8_t id : change.RemovedSecretFlowers()) {
    batch.RemoveSecretFlower(weddingSN, id);
  }
  for (const std::uint8_t id : change.SecretFlowers()) {
    if (const GardenSecretFlower* herb = FindSecretFlower(change.next, id)) {
      batch.PutSecretFlower(weddingSN, *herb);
    }
  }
  for (const GardenPurchase& purchase : change.Purchases()) {
    batch.PutPurchase(weddingSN, purchase);
  }
  for (const WalletMove& move : change.WalletMoves()) {
    batch.MoveWallet(move);
  }
  for (const GardenBankEntry& entry : change.BankEntries()) {
    batch.PutBankEntry(weddingSN, entry);
  }
}

// An accepted change that leaves the garden as it was (an object moved onto
// its own tile) writes nothing.
bool ChangesNothing(const GardenChange& change, const GardenState& previous) {
  // Points, dens, gifts, purchases, wallet moves and bank entries are tested apart from the state
  // comparison: a change can carry one of them while its garden state stays equal, and it still
  // has to be written.
  return change.CouplePoints() == 0 && change.CoupleDens() == 0 && change.Gifts().empty() &&
         change.Purchases().empty() && change.WalletMoves().empty() &&
         change.BankEntries().empty() && change.next == previous;
}

}  // namespace

// The store's locator decides the mode: a Postgres store is shared with other servers and gets
// locks, versions and notices, another store gets its own checkpointer. A clock passed in through
// the options is used as it is; without one the server makes its own and is then also the one that
// saves it.
GardenServer::GardenServer(GardenServerOptions options, Store& store)
    : TcpService({.name = "Garden Server",
                  .receiveKind = net::EncryptionType::GARDENCRYPT,
                  .sendKind = net::EncryptionType::GARDENCRYPT,
                  .maxMessageSize = kMaxRequestSize,
                  .keys = options.keys,
                  .messagesPerTurn = options.messagesPerTurn,
                  .changeBudget = options.changeBudget},
                 options),
      shared_(IsPostgresLocator(store.Path())),
      options_(std::move(options)),
      store_(store),
      checkpointer_(IsPostgresLocator(store.Path())
                        ? nullptr
                        : std::make_unique<WalCheckpointer>(store.Path())),
      gardenStore_(store.Path()),
      field_(options_.tables,
             GardenLayout::Read(options_.layoutFile.empty() ? GardenLayout::DefaultFile()
                                                            : options_.layoutFile)),
      ownClock_(options_.clock != nullptr
                    ? nullptr
                    : std::make_unique<GardenClock>(options_.rules.clockSpeed, ClockOrigin(store))),
      clock_(options_.clock != nullptr ? *options_.clock : *ownClock_),
      mixRandom_(options_.mixSeed != 0 ? options_.mixSeed : std::random_device{}()) {
  // The table is indexed by the opcode byte. Entries left null are the opcodes OnMessage answers
  // with NotServed.
  for (const GardenRoute& route : GardenRoutes()) {
    routes_[wire::OpcodeByte(route.opcode)] = &route;
  }
  if (checkpointer_ != nullptr) {
    gardenStore_.HandCheckpointsTo(*checkpointer_);
  }
  cycleDone_ = CycleAt(clock_.Now(), options_.rules);
  // Gardens a run that ended without unloading them held got every mark it
  // recorded.
  if (shared_ && options_.serverId != 0) {
    if (!gardenStore_.HoldServer(options_.serverId)) {
      throw std::runtime_error("garden server " + std::to_string(options_.serverId) +
                               " is running already");
    }
    gardenStore_.ReleaseDeadServersGardens();
  } else {
    // The stored mark is a cycle number and is turned into garden time: mark 10 with cycles of 600
    // seconds releases the gardens as of 6000. This has to come before gardens are loaded below,
    // because CatchUp plans from the time stored with them.
    gardenStore_.ReleaseHeldGardens(gardenStore_.CycleDone() * options_.rules.cycleSeconds);
  }
  if (options_.holdAllGardens) {
    HoldStoredGardens();
  }
  if (shared_) {
    feed_ = std::make_unique<GardenChangeFeed>(store.Path());
    // Two random 32-bit values form one 64-bit number, the second in the upper half. TakeNotices
    // uses it to recognise and skip this server's own notices.
    instance_ = std::random_device{}() | std::uint64_t{std::random_device{}()} << 32;
  }
}

// Loads the stored gardens in one group. One that fails is logged and taken out again, so it does
// not keep the others from loading. No versions are noted here, so on a shared store the first
// LockCouple of a couple finds none and reads its garden again.
void GardenServer::HoldStoredGardens() {
  const GardenSeconds now = clock_.Now();
  gardenStore_.BeginGroup();
  for (const std::uint32_t weddingSN : gardenStore_.Couples()) {
    try {
      std::optional<GardenState> stored = gardenStore_.Load(weddingSN);
      if (!stored) {
        continue;
      }
      CoupleGarden& garden = gardens_[weddingSN];
      garden.weddingSN = weddingSN;
      garden.state = std::move(*stored);
      // The rule can turn the flag on but never off: a king worm already stored stays when the
      // rule is false.
      garden.state.byKingWorm |= options_.rules.kingWormOnLoad ? 1 : 0;
      CatchUp(garden, now);
    } catch (const std::exception& error) {
      gardens_.erase(weddingSN);
      Log::Error("[Garden Server] garden of couple " + std::to_string(weddingSN) +
                 " not held at the start: " + error.what());
    }
  }
  gardenStore_.CommitGroup();
}

GardenServer::~GardenServer() {
  Stop();
}

// The timers and the feed's watch are set up through posted calls so that they run on the loop
// thread, where the state they touch is used.
void GardenServer::Start() {
  TcpService::Start();
  started_ = true;
  if (feed_) {
    Transport().Post([this] {
      Transport().Loop().Watch(feed_->Socket(), false, [this](std::uint32_t) { TakeNotices(); });
    });
  }
  Transport().Post([this] { ScheduleCareCycle(); });
  if (ownClock_) {
    Transport().Post([this] { SaveClock(); });
  }
  if (shared_ && options_.serverId != 0) {
    Transport().Post([this] {
      Transport().Loop().RunAfter(kDeadServersInterval, [this] { ReleaseDeadServers(); });
    });
  }
}

// Sets its own next run after the catch, so a store failure costs one round and does not end the
// repetition.
void GardenServer::ReleaseDeadServers() {
  try {
    if (const std::size_t released = gardenStore_.ReleaseDeadServersGardens(); released != 0) {
      Log::Info("[Garden Server] " + std::to_string(released) +
                " gardens of garden servers that are gone released");
    }
  } catch (const StoreError& error) {
    Log::Error(std::string("[Garden Server] gardens of garden servers that are gone not "
                           "released: ") +
               error.what());
  }
  Transport().Loop().RunAfter(kDeadServersInterval, [this] { ReleaseDeadServers(); });
}

// The clock is saved after the service has stopped and at most once per start, because `started_`
// is cleared first; the destructor's call after an explicit Stop therefore does not save again. A
// failure is logged and not thrown, since an exception leaving the destructor would end the
// process.
void GardenServer::Stop() {
  TcpService::Stop();
  if (ownClock_ && started_) {
    started_ = false;
    try {
      store_.SetSetting(ServiceSettings::kGardenClock, std::to_string(clock_.Now()));
    } catch (const std::exception& error) {
      Log::Error(std::string("[Garden Server] garden clock not saved: ") + error.what());
    }
  }
}

// Repeats itself, so a run that ends without reaching Stop leaves a saved clock about one interval
// old at most, measured in real time.
void GardenServer::SaveClock() {
  store_.SetSetting(ServiceSettings::kGardenClock, std::to_string(clock_.Now()));
  Transport().Loop().RunAfter(kClockSaveInterval, [this] { SaveClock(); });
}

// May be called from another thread: the call then posts itself, with the message moved along, and
// returns before anything is sent. On the loop thread it sends at once through Send, which may
// hold the message until the group commits.
void GardenServer::PushToCouple(std::uint32_t weddingSN, Bytes message) {
  if (!Transport().Loop().InLoopThread()) {
    Transport().Post([this, weddingSN, message = std::move(message)]() mutable {
      PushToCouple(weddingSN, std::move(message));
    });
    return;
  }
  KeepForPartner(weddingSN, message);
  for (const ConnectionId id : registry_.ConnectionsOfGroup(weddingSN)) {
    Send(id, message);
  }
}

// Returns the couple's garden, loading it or creating and storing a starting one at first use. If
// loading throws, the half-made entry is erased, so the next call loads again and never finds an
// empty garden in memory.
CoupleGarden& GardenServer::Garden(std::uint32_t weddingSN) {
  if (const auto found = gardens_.find(weddingSN); found != gardens_.end()) {
    return found->second;
  }
  const GardenRules& rules = options_.rules;
  // Loading writes on its own: what the turn holds is committed first;
  // under the couple's lock it is written with the turn.
  if (!locked_.contains(weddingSN)) {
    FinishGroup();
  }
  const GardenSeconds now = clock_.Now();
  std::optional<GardenState> stored = gardenStore_.Load(weddingSN);
  CoupleGarden& garden = gardens_[weddingSN];
  garden.weddingSN = weddingSN;
  try {
    if (!stored) {
      garden.state = StartingGarden(rules, now);
      garden.state.byKingWorm |= rules.kingWormOnLoad ? 1 : 0;
      // A new garden counts as having had the marks so far. With mark 10 reached and cycles of 600
      // seconds this is 6000, so it is not charged for cycles before it existed.
      garden.state.lastTickAt = MarkReached() * rules.cycleSeconds;
      garden.state.cycleResident = true;
      gardenStore_.Replace(weddingSN, garden.state);
    } else {
      garden.state = std::move(*stored);
      garden.state.byKingWorm |= rules.kingWormOnLoad ? 1 : 0;
      CatchUp(garden, now);
    }
    if (shared_) {
      // LockCouple compares this with the stored version; while they are equal the copy in memory
      // is used without another read.
      versions_[weddingSN] = gardenStore_.Version(weddingSN);
    }
  } catch (...) {
    gardens_.erase(weddingSN);
    throw;
  }
  return garden;
}

// Brings a garden just read from the store up to the present: it plans the marks missed since
// `lastTickAt`, keeps them in memory, gives plants and herbs without a schedule one, and writes
// what changed. It goes to MarkReached and not to `cycleDone_`, because a garden loaded while a
// mark is being worked through is not in that mark's queue and has to get it here.
void GardenServer::CatchUp(CoupleGarden& garden, GardenSeconds now) {
  const GardenRules& rules = options_.rules;
  std::vector<CycleChange> changes;
  const std::int64_t from = CycleAt(garden.state.lastTickAt, rules);
  PlanCycle(garden, from, MarkReached(), rules, changes);
  KeepCycle(changes);
  // One flag per herb, by position in `mySecretFlowerData`; true means its row must be written.
  // The changes planned below carry the same positions, so the list must not gain or lose herbs
  // before the batch is filled.
  std::vector<bool> herbScheduled;
  for (GardenSecretFlower& herb : garden.state.mySecretFlowerData) {
    herbScheduled.push_back(ScheduleHerbIfUnscheduled(herb, now, rules.secret));
  }
  std::vector<HerbCycleChange> herbs;
  if (MarkReached() > from) {
    PlanHerbCycle(garden, MarkReached(), rules, herbs);
    KeepHerbCycle(herbs);
  }
  for (const HerbCycleChange& change : herbs) {
    herbScheduled[change.index] = true;
  }
  std::vector<bool> changed(garden.state.myFlowerData.size());
  for (const CycleChange& change : changes) {
    changed[change.index] = true;
  }
  GardenStore::Batch batch(gardenStore_);
  for (std::size_t i = 0; i < changed.size(); ++i) {
    GardenFlower& flower = garden.state.myFlowerData[i];
    // The scheduling call stands on the left on purpose: it has an effect, and with the operands
    // swapped a plant already changed by the cycle would skip it.
    if (ScheduleIfUnscheduled(flower, now, rules) || changed[i]) {
      batch.PutFlower(garden.weddingSN, flower);
    }
  }
  for (std::size_t i = 0; i < herbScheduled.size(); ++i) {
    if (herbScheduled[i]) {
      batch.PutSecretFlower(garden.weddingSN, garden.state.mySecretFlowerData[i]);
    }
  }
  // Stored in the same batch as the plants, so the marks just applied and the note that they were
  // applied are saved or lost together.
  garden.state.lastTickAt = MarkReached() * rules.cycleSeconds;
  garden.state.cycleResident = true;
  batch.PutDocument(garden.weddingSN, garden.state);
  batch.Commit();
}

// Writes an accepted change and makes it the garden's state. On false the state in memory is as
// before and the caller must not announce the change. On a written change `change.next` has been
// moved from, so callers read `garden.state` afterwards. Within a request, with grouping on or a
// shared store, true means written into the open transaction; the final word comes in FinishGroup.
bool GardenServer::Commit(CoupleGarden& garden, GardenChange& change) {
  if (serving_ != nullptr) {
    // Runs before the test for an empty change, so that anything counted here is written with the
    // change.
    bank::CountMissions(servingOpcode_, garden.state, change, options_.tables, clock_.Now());
  }
  // The requester's budget pays for every change accepted from a request.
  Connection* const requester = Transport().InTurn() ? serving_ : nullptr;
  // Several servers: the couple's lock lasts until the group commits.
  const bool grouped = (options_.groupCommit || shared_) && requester != nullptr;
  // A change without effect writes nothing but still costs the requester budget, so repeating it
  // is not free.
  if (ChangesNothing(change, garden.state)) {
    if (requester != nullptr) {
      requester->SpendChange();
    }
    return true;
  }
  try {
    // The first change of a turn opens the group and later ones join it. LockCouple may have
    // opened it already.
    if (grouped && !gardenStore_.InGroup()) {
      gardenStore_.BeginGroup();
    }
    GardenStore::Batch batch(gardenStore_);
    WriteChange(batch, garden.weddingSN, change, garden.state);
    batch.Commit();
  } catch (const StoreError& error) {
    Log::Error("[Garden Server] garden of couple " + std::to_string(garden.weddingSN) +
               " not saved: " + error.what());
    // A failure may have ended the group's transaction: what it holds is
    // committed now, or each change alone.
    FinishGroup();
    return false;
  }
  if (requester != nullptr) {
    requester->SpendChange();
  }
  if (!grouped) {
    garden.state = std::move(change.next);
    return true;
  }
  // Keeps what CommitAlone needs: the old state to go back to and a copy of the change to write
  // again. This must come before the next line, which moves `change.next` out. The refusal is
  // built now because `servingOpcode_` will belong to another request by the time the group
  // commits.
  group_.push_back({garden.weddingSN, std::move(garden.state), change, requestTag_, requester->Id(),
                    RefusalMessage(servingOpcode_, GardenResult::NotSaved)});
  garden.state = std::move(change.next);
  groupCouples_.insert(garden.weddingSN);
  return true;
}

// Example: in one turn couple 12 changes its garden and couple 30 only asks for something. The
// answer to 12 is held until the commit, the answer to 30 leaves at once. Once a connection has a
// held message its later ones wait too, or they would overtake it.
void GardenServer::Send(ConnectionId id, const Bytes& message) {
  // Held: what follows a change of the couple being served, and whatever
  // follows a held message on its connection. Other couples' answers go.
  if (gardenStore_.InGroup() &&
      (heldFor_.contains(id) ||
       (servingWedding_ != 0 && groupCouples_.contains(servingWedding_)))) {
    held_.push_back({id, message, requestTag_});
    heldFor_.insert(id);
  } else {
    Transport().SendTo(id, message);
  }
}

void GardenServer::OnTurnEnd() {
  FinishGroup();
}

// Ends the turn's transaction and then lets the held messages go, so no client sees a change that
// could still be lost. It does nothing much without an open group, which lets callers use it
// freely before work that needs its own transaction or to give up the couples' locks.
void GardenServer::FinishGroup() {
  if (!gardenStore_.InGroup()) {
    forPartners_.clear();
    return;
  }
  std::unordered_set<std::uint64_t> refused;
  try {
    // Comes before the commit so that the raised versions and the notices belong to the same
    // transaction as the changes. Postgres delivers a notification only when its transaction
    // commits, so other servers hear of nothing that was rolled back.
    AnnounceChanges();
    gardenStore_.CommitGroup();
  } catch (const StoreError& error) {
    Log::Error(std::string("[Garden Server] a turn's changes were not saved together; saving "
                           "each alone: ") +
               error.what());
    // A notice that failed leaves the group open: none of it is written, and
    // CommitAlone writes each change again.
    gardenStore_.DropGroup();
    // Read again at their next request.
    for (const std::uint32_t weddingSN : locked_) {
      // No longer matches the stored version, so LockCouple loads the garden again.
      versions_[weddingSN] = -1;
    }
    locked_.clear();
    refused = CommitAlone();
  }
  locked_.clear();
  forPartners_.clear();
  std::vector<GroupedChange> group;
  // The lists are swapped into locals, leaving the members empty for the next group before
  // anything is sent.
  group.swap(group_);
  std::vector<HeldMessage> held;
  held.swap(held_);
  heldFor_.clear();
  groupCouples_.clear();
  std::unordered_set<std::uint64_t> answered;
  for (const HeldMessage& entry : held) {
    // Messages are matched to changes by request tag. If request 5 is refused and request 6 saved,
    // the two messages held for 5 become one refusal to its requester, the partner gets nothing
    // from it, and those for 6 go out unchanged.
    if (!refused.contains(entry.tag)) {
      Transport().SendHeld(entry.to, entry.message);
      continue;
    }
    // A refused request's answers are its refusal, once, in their place.
    if (answered.insert(entry.tag).second) {
      for (const GroupedChange& grouped : group) {
        if (grouped.tag == entry.tag) {
          Transport().SendHeld(grouped.requester, grouped.refusal);
          break;
        }
      }
    }
  }
}

// Writes the group's changes one at a time in the order they were accepted and returns the tags of
// those that failed. After a failure the couple's later changes are refused without trying,
// because they were made from a state that was never stored.
std::unordered_set<std::uint64_t> GardenServer::CommitAlone() {
  std::unordered_set<std::uint64_t> refused;
  std::unordered_set<std::uint32_t> failedGardens;
  for (GroupedChange& entry : group_) {
    if (!failedGardens.contains(entry.weddingSN)) {
      try {
        GardenStore::Batch batch(gardenStore_);
        WriteChange(batch, entry.weddingSN, entry.change, entry.previous);
        batch.Commit();
        continue;
      } catch (const StoreError& error) {
        Log::Error("[Garden Server] garden of couple " + std::to_string(entry.weddingSN) +
                   " not saved: " + error.what());
        failedGardens.insert(entry.weddingSN);
        if (const auto found = gardens_.find(entry.weddingSN); found != gardens_.end()) {
          // Goes back to the state before the couple's first failed change. With changes A to B
          // and B to C, a failure of the first brings back A; if only the second fails, B stays.
          found->second.state = std::move(entry.previous);
        }
      }
    }
    refused.insert(entry.tag);
  }
  return refused;
}

void GardenServer::AnswerCouple(GardenRequest& request, const Bytes& message) {
  AnswerCouple(request, message, message);
}

// The requester gets `mine`, the couple's other connections here get `partner`, and KeepForPartner
// puts `partner` aside for a partner connected to another server.
void GardenServer::AnswerCouple(GardenRequest& request, const Bytes& mine, const Bytes& partner) {
  request.Reply(mine);
  KeepForPartner(request.session.weddingSN, partner);
  for (const ConnectionId id : registry_.ConnectionsOfGroup(request.session.weddingSN)) {
    if (id != request.connection.Id()) {
      Send(id, partner);
    }
  }
}

// Reads the lists of the change and not its `next`, so it can be called after Commit has moved
// that state away.
void GardenServer::PushDrops(std::uint32_t weddingSN, const GardenChange& change) {
  for (const GardenCoupon& coupon : change.DroppedCoupons()) {
    PushToCouple(weddingSN, ItemDropMessage(coupon));
  }
  if (change.DropWasRefused()) {
    PushToCouple(weddingSN, ItemFullMessage());
  }
}

// Sets a single timer for the next mark; RunCareCycle sets the one after. With mark 10 reached and
// cycles of 600 seconds it waits until garden time 6600, converted to real time by the clock.
void GardenServer::ScheduleCareCycle() {
  const GardenSeconds nextMark = (MarkReached() + 1) * options_.rules.cycleSeconds;
  Transport().Loop().RunAfter(clock_.RealDelayUntil(nextMark), [this] { RunCareCycle(); });
}

// While a mark is worked through in slices this is already the mark being made, though
// `cycleDone_` stays at the one before until the last slice.
std::int64_t GardenServer::MarkReached() const {
  return markQueue_.empty() ? cycleDone_ : markTo_;
}

// Starts a mark if the clock has passed one and none is in progress. Marks missed in between are
// made together: with 10 done and the clock at 13, the plan runs from 10 to 13. While an earlier
// mark still has slices left, neither branch runs and just the timer is set again.
void GardenServer::RunCareCycle() {
  const std::int64_t mark = CycleAt(clock_.Now(), options_.rules);
  if (mark > cycleDone_ && markQueue_.empty() && !gardens_.empty()) {
    markTo_ = mark;
    for (const auto& entry : gardens_) {
      markQueue_.push_back(entry.first);
    }
    std::sort(markQueue_.begin(), markQueue_.end());
    markNext_ = 0;
    RunMarkSlice();
  } else if (mark > cycleDone_ && markQueue_.empty()) {
    RecordMark(mark);
  }
  ScheduleCareCycle();
}

// For a mark with no garden loaded, so there is nothing to plan. `cycleDone_` moves on even if the
// write fails; otherwise ScheduleCareCycle would aim at a mark already past.
void GardenServer::RecordMark(std::int64_t mark) {
  try {
    GardenStore::Batch batch(gardenStore_);
    batch.SetCycleDone(mark);
    batch.Commit();
  } catch (const StoreError& error) {
    Log::Error(std::string("[Garden Server] care cycle mark not saved: ") + error.what());
  }
  cycleDone_ = mark;
}

// Applies the current mark to the next part of the queue. With 120 gardens and slices of 50 the
// parts end at 50, 100 and 120. Opening with FinishGroup commits what the turn holds and drops its
// couple locks, so the slice starts with a transaction of its own.
void GardenServer::RunMarkSlice() {
  FinishGroup();
  const GardenRules& rules = options_.rules;
  // A slice size of 0 in the options counts as 1, or the queue would never shrink.
  const std::size_t end =
      std::min(markNext_ + std::max<std::size_t>(1, options_.markSliceGardens), markQueue_.size());
  std::vector<CycleChange> changes;
  std::vector<HerbCycleChange> herbs;
  std::vector<CoupleGarden*> slice;
  // Several servers: a garden is marked under its couple's lock, as its
  // latest stored state, so a mark another server applied is found done
  // (the plants' schedules record it); a couple held elsewhere comes again
  // at the end of the queue.
  std::vector<std::uint32_t> busy;
  for (std::size_t i = markNext_; i < end; ++i) {
    // A garden unloaded since the queue was made is passed over; Unload stored the earlier mark
    // with it, so its next load plans this one.
    if (const auto found = gardens_.find(markQueue_[i]); found != gardens_.end()) {
      if (shared_) {
        bool locked = false;
        try {
          // The lock may replace the garden's state with a newer stored one, so the planning must
          // follow it.
          locked = LockCouple(found->first);
        } catch (const StoreError& error) {
          Log::Error("[Garden Server] couple " + std::to_string(found->first) +
                     " left out of a care cycle mark: " + error.what());
          continue;
        }
        if (!locked) {
          busy.push_back(found->first);
          continue;
        }
      }
      PlanCycle(found->second, cycleDone_, markTo_, rules, changes);
      PlanHerbCycle(found->second, markTo_, rules, herbs);
      slice.push_back(&found->second);
    }
  }
  // Busy couples are added before `last` is worked out. A queue of 120 with 2 of them busy grows
  // to 122, so the slice ending at 120 is not the last and the mark stays open for them.
  markQueue_.insert(markQueue_.end(), busy.begin(), busy.end());
  const bool last = end == markQueue_.size();
  Transport().Gather([&] {
    std::vector<SpawnedBugs> spawned;
    try {
      // The disk's sync would hold every answer behind the slice. The
      // plants' schedules make the mark again at the next start if a power
      // cut loses it, and the next answered change syncs it with its own.
      GardenStore::Batch batch(gardenStore_, GardenStore::Batch::Sync::kNoWait);
      // The planned changes are written from the plans, and memory is touched only after the batch
      // succeeds. That order is what leaves the gardens unchanged when the catch below returns.
      for (const CycleChange& change : changes) {
        batch.PutFlowerStates(change.garden->weddingSN, change.flower);
      }
      for (const HerbCycleChange& change : herbs) {
        batch.PutSecretFlower(change.garden->weddingSN, change.herb);
      }
      spawned = PlanBugs(slice);
      for (const SpawnedBugs& entry : spawned) {
        batch.PutDocument(entry.garden->weddingSN, entry.next);
      }
      // The stored mark moves on with the last slice, so a run that ends halfway leaves the
      // earlier mark on record.
      if (last) {
        batch.SetCycleDone(markTo_);
      }
      batch.Commit();
    } catch (const StoreError& error) {
      // The slice's plants keep their schedule, so a later mark brings
      // these changes; the states shown until then are the stored ones.
      Log::Error(
          std::string("[Garden Server] care cycle not saved; tried again at the next mark: ") +
          error.what());
      FinishGroup();
      return;
    }
    // No request is being served here, so KeepForPartner inside PushToCouple keeps nothing. On a
    // shared store the message is therefore put aside for the partner's server by hand, and the
    // couple listed for AnnounceChanges.
    const auto push = [this](std::uint32_t weddingSN, const Bytes& message) {
      if (shared_) {
        groupCouples_.insert(weddingSN);
        forPartners_[weddingSN].messages.push_back(message);
      }
      PushToCouple(weddingSN, message);
    };
    KeepCycle(changes);
    for (const CycleChange& change : changes) {
      // A change that is not visible sends no message, yet the couple's version must rise so that
      // other servers read the garden again.
      if (shared_) {
        groupCouples_.insert(change.garden->weddingSN);
      }
      if (change.visible) {
        push(change.garden->weddingSN, FlowerStateUpdateMessage(change.flower));
      }
    }
    KeepHerbCycle(herbs);
    for (const HerbCycleChange& change : herbs) {
      push(change.garden->weddingSN, SecretFlowerStateChangeMessage(change.herb));
    }
    for (SpawnedBugs& entry : spawned) {
      // Only the bugs are new: `next` was copied before this mark's plants
      // and herbs were kept.
      std::vector<GardenBug>& bugs = entry.garden->state.myBugData;
      bugs.insert(bugs.end(), entry.bugs.begin(), entry.bugs.end());
      for (const GardenBug& bug : entry.bugs) {
        push(entry.garden->weddingSN, BugSpawnMessage(bug));
      }
    }
    FinishGroup();
  });
  markNext_ = end;
  if (last) {
    cycleDone_ = markTo_;
    markQueue_.clear();
    return;
  }
  // The next slice runs after the turns already waiting.
  Transport().Post([this] { RunMarkSlice(); });
}

// Plans at most one new bug for each of the two pages and leaves the gardens untouched. `next`
// serves to write the document; the bugs are also returned apart, so the caller can add them to a
// state that has moved on since.
std::vector<GardenServer::SpawnedBugs> GardenServer::PlanBugs(
    const std::vector<CoupleGarden*>& gardens) {
  std::vector<SpawnedBugs> spawned;
  for (CoupleGarden* garden : gardens) {
    if (ObserverCount(garden->weddingSN) == 0) {
      continue;  // nobody sees a bug come
    }
    std::vector<GardenBug> bugs;
    for (std::uint8_t page = 0; page < 2; ++page) {
      if (std::optional<GardenBug> bug = PlanBug(garden->state, page, options_.rules, random_)) {
        bugs.push_back(*bug);
      }
    }
    if (!bugs.empty()) {
      GardenState next = garden->state;
      next.myBugData.insert(next.myBugData.end(), bugs.begin(), bugs.end());
      spawned.push_back({garden, std::move(next), std::move(bugs)});
    }
  }
  return spawned;
}

// Posted, so it may be called from another thread and has no result to return. If another server
// holds the couple it gives up its transaction and tries again after a short wait, until it gets
// the lock. A flag that is already set, or a page above 1, changes nothing and sends nothing.
void GardenServer::ReleaseKingWorm(std::uint32_t weddingSN, std::uint8_t page) {
  Transport().Post([this, weddingSN, page] {
    try {
      if (shared_ && !LockCouple(weddingSN)) {
        FinishGroup();
        Transport().Loop().RunAfter(kCoupleBusyWait,
                                    [this, weddingSN, page] { ReleaseKingWorm(weddingSN, page); });
        return;
      }
      CoupleGarden& garden = Garden(weddingSN);
      GardenChange change(garden);
      std::uint8_t& flag = page == 0 ? change.next.byKingWorm : change.next.bykingWorm2;
      if (page <= 1 && flag == 0) {
        flag = 1;
        change.TouchDocument();
        if (Commit(garden, change)) {
          PushToCouple(weddingSN, GachaKingWormInfoMessage(garden.state));
        }
      }
      FinishGroup();
    } catch (const StoreError& error) {
      Log::Error("[Garden Server] king worm not released for couple " + std::to_string(weddingSN) +
                 ": " + error.what());
      FinishGroup();
    }
    ReleaseIfEmpty(weddingSN);
  });
}

// Drops what this partner was carrying, then releases the garden if nobody here is left in it.
void GardenServer::PartnerLeft(std::uint32_t weddingSN, Gender gender) {
  const auto found = gardens_.find(weddingSN);
  if (found == gardens_.end()) {
    return;
  }
  found->second.carried[PartnerIndex(gender)].reset();
  ReleaseIfEmpty(weddingSN);
}

void GardenServer::ReleaseIfEmpty(std::uint32_t weddingSN) {
  if (ObserverCount(weddingSN) == 0 && !options_.holdAllGardens) {
    Unload(weddingSN);
  }
}

// Takes a garden out of memory, storing first how far its care cycles have come. The group is
// finished before that, because its changes may concern this garden and CommitAlone may still have
// to set its state back.
void GardenServer::Unload(std::uint32_t weddingSN) {
  const auto found = gardens_.find(weddingSN);
  if (found == gardens_.end()) {
    return;
  }
  FinishGroup();
  GardenState& state = found->second.state;
  try {
    // Several servers: the document written is the stored one, under the
    // couple's lock; while another server holds it the garden stays marked
    // as held, which the next load takes as having had the recorded marks.
    if (shared_) {
      if (!LockCouple(weddingSN)) {
        // The garden's changes are stored already, so the copy here can go even though the release
        // could not be written.
        FinishGroup();
        gardens_.erase(found);
        versions_.erase(weddingSN);
        return;
      }
    }
    // Uses `cycleDone_` and not MarkReached: during a mark this garden may not have had its turn
    // yet, and the earlier time makes the next load plan that mark.
    state.lastTickAt = cycleDone_ * options_.rules.cycleSeconds;
    state.cycleResident = false;
    GardenStore::Batch batch(gardenStore_);
    batch.PutDocument(weddingSN, state);
    batch.Commit();
    FinishGroup();
  } catch (const StoreError& error) {
    FinishGroup();
    // Still marked as held: the next load takes the recorded cycle mark.
    Log::Error("[Garden Server] garden of couple " + std::to_string(weddingSN) +
               " not released: " + error.what());
  }
  gardens_.erase(found);
  versions_.erase(weddingSN);
}

// Keeps one connection per user: a newer login closes the older one and, if that was in a garden,
// updates the count its couple sees and may release the garden.
void GardenServer::BindUser(GardenRequest& request) {
  const std::optional<ConnectionId> previous =
      registry_.Bind(request.connection.Id(), request.session.userSN);
  if (!previous) {
    return;
  }
  if (Connection* older = Transport().Find(*previous)) {
    const auto session = sessions_.find(*previous);
    // Read before the session is reset. 0 stands for an older login that was not in a garden, for
    // which there is no count to push.
    const std::uint32_t weddingSN =
        session != sessions_.end() && session->second.stage == GardenStage::kInGarden
            ? session->second.weddingSN
            : 0;
    if (session != sessions_.end()) {
      session->second = GardenSession{};
    }
    const Gender gender = session != sessions_.end() ? session->second.gender : Gender::Male;
    older->Close("replaced by a newer login of user " + std::to_string(request.session.userSN));
    if (weddingSN != 0) {
      PushObserverCount(weddingSN);
      PartnerLeft(weddingSN, gender);
    }
  }
}

// Joining the registry comes first, so the count pushed next includes this connection and reaches
// it too. The garden's points and item lists follow as replies to the entering connection alone.
void GardenServer::EnterGarden(GardenRequest& request, const GardenState& garden) {
  request.session.stage = GardenStage::kInGarden;
  registry_.Join(request.connection.Id(), request.session.weddingSN);
  PushObserverCount(request.session.weddingSN);
  request.Reply(UpdateGardenPointMessage(garden.dwGardenPoint));
  request.Reply(ServerItemListMessage(garden, clock_.Now()));
  request.Reply(SpecialItemMessage(garden));
}

std::uint8_t GardenServer::ObserverCount(std::uint32_t weddingSN) const {
  return static_cast<std::uint8_t>(registry_.ConnectionsOfGroup(weddingSN).size());
}

bool GardenServer::IsInGarden(std::uint32_t weddingSN, std::uint32_t userSN) const {
  const std::optional<ConnectionId> connection = registry_.ConnectionOfUser(userSN);
  return connection && registry_.GroupOf(*connection) == weddingSN;
}

void GardenServer::LogRequest(const GardenRequest& request, std::string_view what) const {
  Log::Warning("[Garden Server] " + request.connection.Peer() + " user " +
               std::to_string(request.session.userSN) + ": " + std::string(what));
}

void GardenServer::OnOpen(Connection& connection) {
  sessions_[connection.Id()] = GardenSession{};
}

// Takes a message through its checks: length, marker, a known opcode, the session's stage, then on
// a shared store the couple's lock. Too short a message or a wrong marker closes the connection,
// while an unknown opcode is merely refused. A message of exactly 4 bytes is valid and has an
// empty payload.
void GardenServer::OnMessage(Connection& connection, const Bytes& message) {
  if (message.size() < kGardenHeader) {
    ClosePeer(connection, "message of " + std::to_string(message.size()) + " bytes has no opcode");
    return;
  }
  if (message[2] != net::Packet::kGardenMarker) {
    ClosePeer(connection, "message without the garden marker (" + std::to_string(message[2]) + ")");
    return;
  }
  GardenSession& session = sessions_[connection.Id()];
  const std::uint8_t opcode = message[3];
  net::MessageReader payload(message, kGardenHeader);
  GardenRequest request{*this, connection, session, opcode, payload};
  // A new tag for each message ties its changes to its held answers, which is how FinishGroup
  // replaces the right ones by a refusal.
  ++requestTag_;
  serving_ = &connection;
  servingOpcode_ = opcode;
  servingWedding_ = session.weddingSN;
  // Clears `serving_` on every way out, also when a handler throws. Commit and KeepForPartner read
  // null there as work that comes from no request.
  const struct Served {
    Connection*& serving;
    ~Served() { serving = nullptr; }
  } served{serving_};
  const GardenRoute* route = routes_[opcode];
  if (route == nullptr) {
    LogRequest(request, "opcode " + std::to_string(opcode) + " is not served");
    request.Refuse(GardenResult::NotServed);
    return;
  }
  if (session.stage < route->stage) {
    ClosePeer(connection, "user " + std::to_string(session.userSN) + ": " +
                              std::string(route->name) + " before the garden entry reached it");
    return;
  }
  if (shared_ && session.weddingSN != 0 && Transport().InTurn()) {
    bool locked = false;
    try {
      // Locked before the handler runs, so its checks are made on the couple's latest stored
      // state. A session whose couple number is still 0 has nothing to lock.
      locked = LockCouple(session.weddingSN);
    } catch (const StoreError& error) {
      Log::Error("[Garden Server] couple " + std::to_string(session.weddingSN) +
                 " not locked: " + error.what());
      FinishGroup();
      request.Refuse(GardenResult::NotSaved);
      return;
    }
    if (!locked) {
      // Another server serves the couple's partner: after this server's commit.
      connection.ServeAgainAfter(kCoupleBusyWait);
      return;
    }
  }
  route->handler(request);
}

void GardenServer::OnClose(Connection& connection) {
  const auto found = sessions_.find(connection.Id());
  const bool wasInGarden =
      found != sessions_.end() && found->second.stage == GardenStage::kInGarden;
  // The values are copied out before the session is erased, as the iterator is invalid after that.
  const std::uint32_t weddingSN = found != sessions_.end() ? found->second.weddingSN : 0;
  const Gender gender = found != sessions_.end() ? found->second.gender : Gender::Male;
  if (found != sessions_.end()) {
    sessions_.erase(found);
  }
  // Must precede the count and PartnerLeft: with the connection still registered, the count would
  // include it and the garden would not be released.
  registry_.Remove(connection.Id());
  if (wasInGarden) {
    PushObserverCount(weddingSN);
    PartnerLeft(weddingSN, gender);
  }
}

void GardenServer::PushObserverCount(std::uint32_t weddingSN) {
  // Counts this server's connections alone: not for another server's.
  pushingCount_ = true;
  PushToCouple(weddingSN, LoadObserverMessage(ObserverCount(weddingSN)));
  pushingCount_ = false;
}

// Takes the couple's lock for the rest of the transaction, opening a group if there is none, and
// refreshes the garden in memory if it is out of date. False means another server holds the
// couple. The lock ends with FinishGroup; asking again before that returns true without touching
// the store.
bool GardenServer::LockCouple(std::uint32_t weddingSN) {
  if (locked_.contains(weddingSN)) {
    return true;
  }
  if (!gardenStore_.InGroup()) {
    gardenStore_.BeginGroup();
  }
  const std::optional<std::int64_t> lockedAt = gardenStore_.TryLockCoupleAtVersion(weddingSN);
  if (!lockedAt) {
    return false;
  }
  locked_.insert(weddingSN);
  const std::int64_t stored = *lockedAt;
  const auto found = gardens_.find(weddingSN);
  // Nothing in memory to compare. Garden will load it under this lock and note its version then.
  if (found == gardens_.end()) {
    return true;
  }
  // Example: memory holds version 7 and the store says 8, so the garden is loaded again and 8 is
  // noted. A version of -1 or none at all leads to the same read.
  if (const auto held = versions_.find(weddingSN);
      held == versions_.end() || held->second != stored) {
    // Another server changed it: read inside this turn's transaction, before
    // the request is checked.
    std::optional<GardenState> reread = gardenStore_.Load(weddingSN);
    if (!reread) {
      throw StoreError("garden of couple " + std::to_string(weddingSN) + " is gone");
    }
    found->second.state = std::move(*reread);
    found->second.state.cycleResident = true;  // held here too
  }
  versions_[weddingSN] = stored;
  return true;
}

// Collects, on a shared store, what the couple being served should also see on another server.
// Outside a request, for another couple or for an observer count it keeps nothing.
void GardenServer::KeepForPartner(std::uint32_t weddingSN, const Bytes& message) {
  if (!shared_ || pushingCount_ || serving_ == nullptr || servingWedding_ != weddingSN) {
    return;
  }
  ForPartner& kept = forPartners_[weddingSN];
  if (const auto session = sessions_.find(serving_->Id()); session != sessions_.end()) {
    kept.actorSN = session->second.userSN;
  }
  kept.messages.push_back(message);
}

// Raises the version of each couple that was changed or has messages waiting, and sends the notice
// with it. A couple with a change but no message is included, since other servers must still learn
// that their copy is old.
void GardenServer::AnnounceChanges() {
  if (!shared_) {
    return;
  }
  std::unordered_set<std::uint32_t> couples = groupCouples_;
  for (const auto& entry : forPartners_) {
    couples.insert(entry.first);
  }
  for (const std::uint32_t weddingSN : couples) {
    const ForPartner& kept = forPartners_[weddingSN];
    // The text is made in two parts because the version between them is known only to
    // AnnounceVersion. "7 12 " and " 99 0a0b" around version 3 become "7 12 3 99 0a0b".
    const std::string before = std::to_string(instance_) + " " + std::to_string(weddingSN) + " ";
    std::string after = " " + std::to_string(kept.actorSN);
    const std::size_t bare = after.size();
    for (const Bytes& message : kept.messages) {
      after += " " + HexEncode(message);
    }
    // The version is not counted here; it adds at most 20 characters, so a notice stays within
    // 7920, under the 8000 bytes Postgres allows by default. Hex doubles the size: a message of
    // 3900 bytes takes 7801 characters with its space.
    if (before.size() + after.size() > kMostNotice) {
      Log::Warning("[Garden Server] messages of couple " + std::to_string(weddingSN) +
                   " too long for a notice; the other server reads the garden again");
      // Cuts back to the requester's number, which leaves a valid notice without messages.
      after.resize(bare);
    }
    // Notes the version this server itself made, so its next lock of the couple does not take its
    // own change for another server's.
    versions_[weddingSN] = gardenStore_.AnnounceVersion(weddingSN, before, after);
  }
}

void GardenServer::TakeNotices() {
  std::vector<std::string> notices;
  try {
    notices = feed_->Take();
  } catch (const StoreError& error) {
    Log::Error(std::string("[Garden Server] notices of the other garden servers not read: ") +
               error.what());
    // After a failed read the feed is no longer watched. Gardens still stay current, as LockCouple
    // compares versions at each lock; what stops is the passing on of the partner's messages.
    Transport().Loop().Unwatch(feed_->Socket());
    return;
  }
  Transport().Gather([&] {
    for (const std::string& payload : notices) {
      const std::optional<Notice> notice = ParseNotice(payload);
      if (!notice) {
        Log::Warning("[Garden Server] notice \"" + payload.substr(0, 80) + "\" not understood");
        continue;
      }
      if (notice->instance == instance_) {
        continue;
      }
      // The garden is only marked here and not read: the load waits for the couple's next lock,
      // where it happens inside that turn's transaction.
      if (const auto held = versions_.find(notice->weddingSN);
          held != versions_.end() && held->second != notice->version) {
        held->second = -1;  // stale: read again at the couple's next request
      }
      for (const ConnectionId id : registry_.ConnectionsOfGroup(notice->weddingSN)) {
        if (registry_.UserOf(id) == notice->actorSN) {
          continue;
        }
        for (const Bytes& message : notice->messages) {
          Transport().SendTo(id, message);
        }
      }
    }
  });
}

// To be called once a handler has read its fields. It demands that the payload is used up exactly;
// otherwise it closes the connection and returns false, and the handler must stop without changing
// anything.
bool GardenRequest::PayloadDone() {
  if (payload.atEnd()) {
    return true;
  }
  server.LogRequest(*this,
                    "message " + std::to_string(opcode) + " has " +
                        (payload.ok() ? "bytes past its fields" : "fewer bytes than its fields") +
                        "; closing");
  connection.Close({});
  return false;
}

void GardenRequest::Refuse(std::uint8_t result) {
  Reply(RefusalMessage(opcode, result));
}

void GardenRequest::Refuse(std::uint8_t result, const std::string& why) {
  server.LogRequest(*this, "message " + std::to_string(opcode) + " refused (" +
                               std::to_string(result) + "): " + why);
  Refuse(result);
}

// Goes through Send, so a reply that follows a change waits for its commit. On a connection
// already closing the message is dropped.
void GardenRequest::Reply(const Bytes& message) {
  if (!connection.IsClosing()) {
    server.Send(connection.Id(), message);
  }
}

void GardenRequest::ReplyOrRefuse(const Bytes& message, const std::string& error) {
  Reply(AnswerOrRefusal(opcode, message, error));
}

}  // namespace bloomlet::services

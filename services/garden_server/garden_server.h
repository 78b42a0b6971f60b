#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/bytes.h"
#include "net/cipher_keys.h"
#include "services/clock/garden_clock.h"
#include "services/garden_server/couple_garden.h"
#include "services/garden_server/garden_field.h"
#include "services/garden_server/garden_request.h"
#include "services/garden_server/garden_rules.h"
#include "services/garden_server/garden_session.h"
#include "services/store/garden_change_feed.h"
#include "services/store/garden_store.h"
#include "services/store/store.h"
#include "services/store/wal_checkpointer.h"
#include "services/tcp/connection_registry.h"
#include "services/tcp/tcp_service.h"

namespace bloomlet::data {
struct GameTables;
}  // namespace bloomlet::data

namespace bloomlet::services {

struct GardenServerOptions : ListenOptions {
  GardenServerOptions() {
    maxConnections = 4096;
    idleTimeout = std::chrono::hours(1);
  }

  const net::CipherKeys* keys = nullptr;  // none: net::CipherKeys::Default()
  // Accepted changes one connection may make: above the fastest play (a
  // secret collect-all opens ten coupons a second, one-touch care three
  // plants); the rest wait their turn.
  ChangeBudget::Rules changeBudget{.perSecond = 20, .burst = 40};
  // The changes of one turn committed together (off: each alone, for
  // comparison).
  bool groupCommit = true;
  // Messages of one connection served in one turn.
  std::size_t messagesPerTurn = 8;
  // Gardens one slice of a care cycle mark takes between the loop's turns.
  std::size_t markSliceGardens = 50;
  // Every garden of the store is held from the start, and a garden stays
  // held when its partners leave: an entry never waits for a read, and each
  // mark goes through all of them, which all stay in memory.
  bool holdAllGardens = false;
  // On PostgreSQL, this server among the garden servers of the database:
  // held for the server's life (no two running servers share one), and the
  // gardens it holds are marked with it, so that the others release them
  // once it is gone. 0: none, and every garden marked as held is released
  // at the start, as with one garden server.
  std::uint32_t serverId = 0;
  GardenRules rules;
  // The garden clock, shared with whoever else reads garden time; it must
  // outlive the server. None: the server keeps its own, running at
  // rules.clockSpeed from the time last saved in the store (so a restart never
  // moves it back), and saves it every minute and when it stops.
  const GardenClock* clock = nullptr;
  // The shipped game tables (catalogue SNs, prices and sizes), read-only and
  // shared; they must outlive the server. None: nothing is checked against
  // them.
  const data::GameTables* tables = nullptr;
  // Seeds the draws of potion and booster mixes, which have a source of
  // their own, so that a demo or a test can replay them; 0: unpredictable.
  std::uint32_t mixSeed = 0;
  // The client's couple garden layout table; empty: GardenLayout::DefaultFile().
  // The server does not start without it.
  std::filesystem::path layoutFile;
};

// The garden server: GARDENCRYPT both ways, one message per request, answered
// with the request's opcode and a result byte, and pushes to the partners a
// change concerns. Requests are served by the route table (garden_routes.h)
// on the server's loop thread, one at a time. The server is the only writer
// of the gardens: a couple's garden is read from the garden store once, when
// a partner first needs it, kept in memory while a partner is in it, and
// every change is committed to the store before it is answered. The care
// cycle runs on the same thread.
class GardenServer final : public TcpService {
 public:
  // Largest garden request taken, size word included.
  static constexpr std::size_t kMaxRequestSize = 1024;

  GardenServer(GardenServerOptions options, Store& store);
  ~GardenServer() override;

  // These also save the garden clock when the server keeps its own.
  void Start() override;
  void Stop() override;
  std::size_t ConnectionCount() const { return Transport().ConnectionCount(); }
  const ConnectionRegistry& Registry() const { return registry_; }
  const GardenClock& Clock() const { return clock_; }
  const GardenRules& Rules() const { return options_.rules; }
  // The game tables, or null when the server was started without them.
  const data::GameTables* Tables() const { return options_.tables; }

  // Any thread: sends `message` to every connection of the couple that is in
  // the garden.
  void PushToCouple(std::uint32_t weddingSN, Bytes message);

  // ---- for handlers, on the loop thread
  Store& GetStore() { return store_; }
  // The garden store's connection: what it reads includes the open group.
  GardenStore& Gardens() { return gardenStore_; }
  const GardenField& Field() const { return field_; }
  // The couple's garden, read from the store the first time and brought up
  // to the current care cycle mark; a couple entering for the first time
  // gets the starting garden, saved.
  CoupleGarden& Garden(std::uint32_t weddingSN);
  // Writes `change` and makes it the garden's state; false, with the garden
  // as it was, when the store failed (logged). Served from a request, the
  // change joins the turn's group: the changes of one turn are committed in
  // one transaction, and every message sent until then waits for it, so no
  // answer goes out before the commit that holds its change. A change the
  // group cannot commit is refused (5) in place of its answers.
  bool Commit(CoupleGarden& garden, GardenChange& change);
  // Loop thread: sends `message` to the connection, after the open group's
  // commit when one is open.
  void Send(ConnectionId id, const Bytes& message);
  // Sends `message` to the request's connection and to the partner's, when
  // the partner is in the garden.
  void AnswerCouple(GardenRequest& request, const Bytes& message);
  // The same with one message for the requester and another for the partner.
  void AnswerCouple(GardenRequest& request, const Bytes& mine, const Bytes& partner);
  // After a committed change: ItemDrop (20) to the couple for each coupon it
  // dropped, and ItemFull (35) when a coupon found the field full.
  void PushDrops(std::uint32_t weddingSN, const GardenChange& change);
  // Any thread: a king worm on `page` of the couple's garden, told to the
  // partners in the garden with the slot machine counters (106).
  void ReleaseKingWorm(std::uint32_t weddingSN, std::uint8_t page);
  // Random numbers for the drops and bugs.
  std::mt19937& Random() { return random_; }
  // Random numbers for the mixes alone (GardenServerOptions::mixSeed).
  std::mt19937& MixRandom() { return mixRandom_; }
  // Runs the care cycle marks that are due (the timer calls it).
  void RunCareCycle();
  // Lets go of the couple's garden when no partner is in it (a load that
  // was refused after the garden was read).
  void ReleaseIfEmpty(std::uint32_t weddingSN);
  // Binds the request's connection to its logged-in user; an older connection
  // of the same user is closed.
  void BindUser(GardenRequest& request);
  // Puts the connection in its couple's garden and sends the pushes that
  // follow a load: the observer count to the couple, then the garden points,
  // the timed special items and the helper flags to this connection.
  void EnterGarden(GardenRequest& request, const GardenState& garden);
  // Connections of the couple in the garden.
  std::uint8_t ObserverCount(std::uint32_t weddingSN) const;
  // Whether the user has a connection in the couple's garden.
  bool IsInGarden(std::uint32_t weddingSN, std::uint32_t userSN) const;
  void LogRequest(const GardenRequest& request, std::string_view what) const;

 private:
  void OnOpen(Connection& connection) override;
  void OnMessage(Connection& connection, const Bytes& message) override;
  void OnClose(Connection& connection) override;
  void OnTurnEnd() override;
  // Commits the open group, then sends what waited for it.
  void FinishGroup();
  // After a failed group commit: each change alone, in order; a couple's
  // changes after one that fails are refused with it. The tags refused.
  std::unordered_set<std::uint64_t> CommitAlone();
  void PushObserverCount(std::uint32_t weddingSN);
  void SaveClock();
  void ScheduleCareCycle();
  // New bugs planned on the open pages of `gardens` after a mark.
  struct SpawnedBugs {
    CoupleGarden* garden;
    GardenState next;
    std::vector<GardenBug> bugs;
  };
  std::vector<SpawnedBugs> PlanBugs(const std::vector<CoupleGarden*>& gardens);
  // A care cycle mark runs in slices of gardens, one between the loop's
  // turns, in the order of their wedding SNs; each slice's plants and bugs
  // are written together, the mark reached with the last. Applying a mark
  // to a plant is recorded in its schedule, so a restart mid-mark neither
  // skips nor repeats it.
  void RunMarkSlice();
  // The mark held gardens are brought up to: the running one's, else the
  // last run.
  std::int64_t MarkReached() const;
  // A mark with no garden held.
  void RecordMark(std::int64_t mark);
  // Holds every garden of the store, caught up, in one transaction; a
  // garden that cannot be read is left to be read when a partner enters.
  void HoldStoredGardens();
  // A garden just read: the care cycle marks it missed, a schedule for plants
  // without one, and the mark reached, written together.
  void CatchUp(CoupleGarden& garden, GardenSeconds now);
  // After a partner left: drops what it carried, and unloads the garden
  // when nobody is in it any more (unless all gardens are held).
  void PartnerLeft(std::uint32_t weddingSN, Gender gender);
  void Unload(std::uint32_t weddingSN);

  // ---- several garden servers over one PostgreSQL (shared_ only)
  // Before a request of the couple: takes the couple's lock for the turn's
  // group, and reads the held garden again when another server changed it;
  // false, taking nothing, while another server holds the lock.
  bool LockCouple(std::uint32_t weddingSN);
  // Keeps `message` for the partner of the couple being served who may be
  // on another server; sent with the group's commit.
  void KeepForPartner(std::uint32_t weddingSN, const Bytes& message);
  // Before the group commits: the changed couples' versions, and a notice
  // for each with what its partner is to be sent.
  void AnnounceChanges();
  // The other servers' notices: their messages go to this server's partner
  // of the couple.
  void TakeNotices();
  // Every minute: the gardens of garden servers that are gone are released.
  void ReleaseDeadServers();

  // Several garden servers share the gardens (PostgreSQL).
  const bool shared_;
  std::unique_ptr<GardenChangeFeed> feed_;
  // This run, in its own notices.
  std::uint64_t instance_ = 0;
  // Couples whose lock the open group holds.
  std::unordered_set<std::uint32_t> locked_;
  // The stored version each held garden was read or written at.
  std::unordered_map<std::uint32_t, std::int64_t> versions_;
  // By couple: the requester and what its partner is to be sent.
  struct ForPartner {
    std::uint32_t actorSN = 0;
    std::vector<Bytes> messages;
  };
  std::unordered_map<std::uint32_t, ForPartner> forPartners_;
  bool pushingCount_ = false;

  const GardenServerOptions options_;
  Store& store_;
  // The garden store's commits, the care cycle's slices among them, leave
  // the WAL's checkpoints (and their syncs) to its thread; none on
  // PostgreSQL, which checkpoints by itself.
  std::unique_ptr<WalCheckpointer> checkpointer_;
  GardenStore gardenStore_;
  const GardenField field_;
  std::unique_ptr<GardenClock> ownClock_;
  const GardenClock& clock_;
  ConnectionRegistry registry_;
  std::array<const GardenRoute*, 256> routes_{};
  std::unordered_map<ConnectionId, GardenSession> sessions_;
  std::unordered_map<std::uint32_t, CoupleGarden> gardens_;

  // A change written into the open group.
  struct GroupedChange {
    std::uint32_t weddingSN;
    GardenState previous;
    GardenChange change;
    std::uint64_t tag;  // the request's
    ConnectionId requester;
    Bytes refusal;  // its answer when it cannot be committed
  };
  // A message waiting for the group's commit.
  struct HeldMessage {
    ConnectionId to;
    Bytes message;
    std::uint64_t tag;
  };
  std::vector<GroupedChange> group_;
  std::vector<HeldMessage> held_;
  std::unordered_set<ConnectionId> heldFor_;
  // Couples with a change in the open group.
  std::unordered_set<std::uint32_t> groupCouples_;
  // The request being served: a tag of its own, its connection and opcode.
  std::uint64_t requestTag_ = 0;
  Connection* serving_ = nullptr;
  std::uint8_t servingOpcode_ = 0;
  std::uint32_t servingWedding_ = 0;
  // The last care cycle mark run.
  std::int64_t cycleDone_ = 0;
  // The mark running, and the gardens it goes through (empty: none runs).
  std::int64_t markTo_ = 0;
  std::vector<std::uint32_t> markQueue_;
  std::size_t markNext_ = 0;
  bool started_ = false;
  std::mt19937 random_{std::random_device{}()};
  std::mt19937 mixRandom_;
};

}  // namespace bloomlet::services

#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/bytes.h"
#include "net/cipher_keys.h"
#include "services/clock/garden_clock.h"
#include "services/garden_server/garden_request.h"
#include "services/garden_server/garden_rules.h"
#include "services/garden_server/garden_session.h"
#include "services/store/store.h"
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
};

// The garden server: GARDENCRYPT both ways, one message per request, answered
// with the request's opcode and a result byte, and pushes to the partners a
// change concerns. Requests are served by the route table (garden_routes.h)
// on the server's loop thread, one at a time; the couple's garden is kept in
// the store and every change a handler acknowledges is saved first.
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
  // The couple's stored garden; a couple entering for the first time gets the
  // starting garden, saved.
  StoredGarden LoadCoupleGarden(std::uint32_t weddingSN);
  // Applies `change` to the couple's garden and saves it when `change`
  // returns true; retried on a save that another writer overtook. The garden
  // as stored afterwards, or none when it could not be saved.
  std::optional<StoredGarden> UpdateCoupleGarden(std::uint32_t weddingSN,
                                                 const std::function<bool(GardenState&)>& change);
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
  void PushObserverCount(std::uint32_t weddingSN);
  void SaveClock();

  const GardenServerOptions options_;
  Store& store_;
  std::unique_ptr<GardenClock> ownClock_;
  const GardenClock& clock_;
  ConnectionRegistry registry_;
  std::array<const GardenRoute*, 256> routes_{};
  std::unordered_map<ConnectionId, GardenSession> sessions_;
  bool started_ = false;
};

}  // namespace bloomlet::services

#include "services/garden_server/garden_server.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "net/packet.h"
#include "services/garden_server/garden_message.h"
#include "services/garden_server/garden_messages.h"
#include "services/garden_server/garden_opcodes.h"
#include "services/garden_server/garden_routes.h"
#include "services/program/server_directory.h"
#include "services/store/sqlite_database.h"

namespace bloomlet::services {
namespace {

constexpr std::size_t kGardenHeader = 4;  // size word, marker, opcode
constexpr int kSaveAttempts = 3;
constexpr auto kClockSaveInterval = std::chrono::minutes(1);

// The garden time a new clock starts at: never before the last one saved.
GardenSeconds ClockOrigin(Store& store) {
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

}  // namespace

GardenServer::GardenServer(GardenServerOptions options, Store& store)
    : TcpService({.name = "Garden Server",
                  .receiveKind = net::EncryptionType::GARDENCRYPT,
                  .sendKind = net::EncryptionType::GARDENCRYPT,
                  .maxMessageSize = kMaxRequestSize,
                  .keys = options.keys},
                 options),
      options_(std::move(options)),
      store_(store),
      ownClock_(options_.clock != nullptr
                    ? nullptr
                    : std::make_unique<GardenClock>(options_.rules.clockSpeed, ClockOrigin(store))),
      clock_(options_.clock != nullptr ? *options_.clock : *ownClock_) {
  for (const GardenRoute& route : GardenRoutes()) {
    routes_[route.opcode] = &route;
  }
}

GardenServer::~GardenServer() {
  Stop();
}

void GardenServer::Start() {
  TcpService::Start();
  started_ = true;
  if (ownClock_) {
    Transport().Post([this] { SaveClock(); });
  }
}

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

void GardenServer::SaveClock() {
  store_.SetSetting(ServiceSettings::kGardenClock, std::to_string(clock_.Now()));
  Transport().Loop().RunAfter(kClockSaveInterval, [this] { SaveClock(); });
}

void GardenServer::PushToCouple(std::uint32_t weddingSN, Bytes message) {
  for (const ConnectionId id : registry_.ConnectionsOfGroup(weddingSN)) {
    Transport().SendTo(id, message);
  }
}

StoredGarden GardenServer::LoadCoupleGarden(std::uint32_t weddingSN) {
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
    if (std::optional<StoredGarden> stored = store_.LoadGarden(weddingSN)) {
      return *stored;
    }
    GardenCommit commit;
    commit.weddingSN = weddingSN;
    commit.expectedVersion = 0;
    commit.state = StartingGarden(options_.rules, clock_.Now());
    if (const std::optional<std::uint64_t> version = store_.SaveGarden(commit)) {
      return StoredGarden{*version, commit.state};
    }
  }
  throw StoreError("garden of couple " + std::to_string(weddingSN) + " could not be created");
}

std::optional<StoredGarden> GardenServer::UpdateCoupleGarden(
    std::uint32_t weddingSN, const std::function<bool(GardenState&)>& change) {
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
    StoredGarden garden = LoadCoupleGarden(weddingSN);
    if (!change(garden.state)) {
      return garden;
    }
    GardenCommit commit;
    commit.weddingSN = weddingSN;
    commit.expectedVersion = garden.version;
    commit.state = garden.state;
    if (const std::optional<std::uint64_t> version = store_.SaveGarden(commit)) {
      garden.version = *version;
      return garden;
    }
  }
  Log::Error("[Garden Server] garden of couple " + std::to_string(weddingSN) +
             " was changed elsewhere on every try; change dropped");
  return std::nullopt;
}

void GardenServer::BindUser(GardenRequest& request) {
  const std::optional<ConnectionId> previous =
      registry_.Bind(request.connection.Id(), request.session.userSN);
  if (!previous) {
    return;
  }
  if (Connection* older = Transport().Find(*previous)) {
    const auto session = sessions_.find(*previous);
    const std::uint32_t weddingSN =
        session != sessions_.end() && session->second.stage == GardenStage::kInGarden
            ? session->second.weddingSN
            : 0;
    if (session != sessions_.end()) {
      session->second = GardenSession{};
    }
    older->Close("replaced by a newer login of user " + std::to_string(request.session.userSN));
    if (weddingSN != 0) {
      PushObserverCount(weddingSN);
    }
  }
}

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

void GardenServer::OnMessage(Connection& connection, const Bytes& message) {
  if (message.size() < kGardenHeader) {
    Log::Warning("[Garden Server] " + connection.Peer() + " message of " +
                 std::to_string(message.size()) + " bytes has no opcode; closing");
    connection.Close({});
    return;
  }
  if (message[2] != net::Packet::kGardenMarker) {
    Log::Warning("[Garden Server] " + connection.Peer() + " message without the garden marker (" +
                 std::to_string(message[2]) + "); closing");
    connection.Close({});
    return;
  }
  GardenSession& session = sessions_[connection.Id()];
  const std::uint8_t opcode = message[3];
  net::MessageReader payload(message, kGardenHeader);
  GardenRequest request{*this, connection, session, opcode, payload};
  const GardenRoute* route = routes_[opcode];
  if (route == nullptr) {
    LogRequest(request, "opcode " + std::to_string(opcode) + " is not served");
    request.Refuse(GardenResult::NotServed);
    return;
  }
  if (session.stage < route->stage) {
    LogRequest(request, std::string(route->name) + " before the garden entry reached it; closing");
    connection.Close({});
    return;
  }
  route->handler(request);
}

void GardenServer::OnClose(Connection& connection) {
  const auto found = sessions_.find(connection.Id());
  const bool wasInGarden =
      found != sessions_.end() && found->second.stage == GardenStage::kInGarden;
  const std::uint32_t weddingSN = found != sessions_.end() ? found->second.weddingSN : 0;
  if (found != sessions_.end()) {
    sessions_.erase(found);
  }
  registry_.Remove(connection.Id());
  if (wasInGarden) {
    PushObserverCount(weddingSN);
  }
}

void GardenServer::PushObserverCount(std::uint32_t weddingSN) {
  PushToCouple(weddingSN, LoadObserverMessage(ObserverCount(weddingSN)));
}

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
  Reply(GardenMessage(opcode, result).Finish());
}

void GardenRequest::Reply(const Bytes& message) {
  connection.Send(message);
}

}  // namespace bloomlet::services

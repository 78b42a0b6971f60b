#pragma once

// A recording relay in front of the garden server, on loopback. Open()
// connects to the garden server first (so a server that cannot be reached
// still fails the client's own connect), then listens on a free loopback
// port for the client's one connection and passes every byte through
// unchanged both ways. On the way it cuts each direction into garden
// messages, deciphers a copy and hands it to the observer. A relay ends
// when either side closes; a listener that nobody connects to closes after
// kAcceptTimeout.

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "apps/bloomlet-cli/garden_message_decoder.h"
#include "base/bytes.h"
#include "scene/garden_connection.h"

namespace bloomlet::cli {

class GardenTap {
 public:
  static constexpr std::chrono::seconds kAcceptTimeout{30};
  static constexpr std::chrono::seconds kConnectTimeout{10};

  // Messages, on the relay's thread.
  using MessageObserver = std::function<void(GardenDirection, const Bytes& message)>;
  // "closed by the server", "closed by the client", ...; on the relay's thread.
  using EndObserver = std::function<void(const scene::Endpoint& upstream, const std::string& how)>;

  GardenTap(MessageObserver onMessage, EndObserver onEnd);
  // Closes every relay and waits for its thread.
  ~GardenTap();
  GardenTap(const GardenTap&) = delete;
  GardenTap& operator=(const GardenTap&) = delete;

  // Any thread. The loopback address the client connects to instead of
  // `upstream`; none, with `error` set, when the server cannot be reached.
  // An address of one of this tap's relays stands for that relay's server.
  std::optional<scene::Endpoint> Open(const scene::Endpoint& upstream, std::string* error);
  // The garden server `named` stands for: itself, or for one of this tap's
  // addresses the server behind it.
  scene::Endpoint Resolve(const scene::Endpoint& named) const;

 private:
  struct Relay;

  MessageObserver onMessage_;
  EndObserver onEnd_;
  mutable std::mutex mutex_;
  std::list<std::unique_ptr<Relay>> relays_;
  // Every loopback address handed out, with the server it stands for.
  std::vector<std::pair<scene::Endpoint, scene::Endpoint>> aliases_;
};

}  // namespace bloomlet::cli

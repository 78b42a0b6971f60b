#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "access/client_component.h"
#include "access/server_type.h"
#include "base/bytes.h"

namespace bloomlet::engine {
class HttpClient;
struct HttpResponse;
}  // namespace bloomlet::engine

namespace bloomlet::access {

struct BLRelayResponse;

// The garden web service's relay, VIP check and VIP redemption. Requests
// leave from the main thread and their replies are handled there.
class RelayWebManager : public ClientComponent<RelayWebManager> {
 public:
  RelayWebManager();
  ~RelayWebManager() override;

  // The relay service's token: replaced by every successful relay reply and
  // sent with the next relay request. Main thread only.
  std::string session;

  // Relays a login or game server request; the service answers with the
  // bytes to send over that session. Any thread: the request leaves from the
  // main thread, one at a time in the order given, each after the reply to
  // the one before (which carries the token it needs).
  void SendRelayInfo(const Bytes& data, ServerType serverType);
  // Checks the membership of login id `data`. Main thread.
  void RelayVerifyVIP(const std::string& data);
  // Redeems `code` for login id `username`. Main thread.
  void RelayRedeemVIP(const std::string& username, const std::string& code);

 protected:
  void OnDestroyed() override;

 private:
  struct Relay {
    Bytes data;
    ServerType serverType;
  };

  void SendNextRelay();
  void SendRelayNow(const Relay& relay);
  void OnRelayReply(const engine::HttpResponse& response);
  void OnVerifyReply(const std::string& loginId, const engine::HttpResponse& response);
  void OnRedeemReply(const engine::HttpResponse& response);
  // The reply of a VIP check or redemption; a failed request is logged, an
  // unreadable reply shown as a redemption error, and both give none.
  std::optional<BLRelayResponse> ReadVIPReply(const engine::HttpResponse& response) const;
  // Ends the login: back to the login buttons and off the game server.
  void DisconnectLogin();
  // GET `page` of the garden web service with `text` sealed as its data.
  void Get(const std::string& page, const std::string& text,
           std::function<void(const engine::HttpResponse&)> done);
  engine::HttpClient& Http();

  std::unique_ptr<engine::HttpClient> http_;
  std::deque<Relay> pendingRelays_;
  bool relaying_ = false;
};

}  // namespace bloomlet::access

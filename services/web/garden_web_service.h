#pragma once

#include "services/program/server_directory.h"
#include "services/relay/relay_gate.h"
#include "services/store/store.h"

namespace httplib {
class Server;
}

namespace bloomlet::services {

struct GardenWebOptions {
  ServerDirectory directory;
  int minimumClientVersion = 0;  // authenticate.php refuses older versions
};

// The garden web service: authenticate.php (server directory), session.php
// (relay), verify.php (VIP check), redeemvip.php (VIP codes) and
// analytics.php. Query values and replies are sealed envelopes.
//
// A request that is malformed (a value missing, repeated, too long, not
// opening, or not of its form) gets HTTP 400 with a sealed error record; a
// well-formed request the service refuses gets 200 with `error` true.
class GardenWebService {
 public:
  static constexpr const char* kName = "Garden Web";

  GardenWebService(Store& store, RelayGate& relay, GardenWebOptions options);
  void Register(httplib::Server& server);

 private:
  Store& store_;
  RelayGate& relay_;
  const GardenWebOptions options_;
};

}  // namespace bloomlet::services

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
// Every answer is a success (the client ignores the others): a request that
// is malformed (a value missing, repeated, too long, not opening, or not of
// its form), one the service refuses, and one the database fails (a full disk
// says so) get a sealed record with `error` true and the text to show.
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

#pragma once

#include <string>

#include "services/store/store.h"

namespace httplib {
class Server;
}

namespace bloomlet::services {

class SignInGuard;

struct PublisherPortalOptions {
  std::string publicBaseUrl;  // "https://127.0.0.1:47803", for redirects
};

// The publisher's portal: the Facebook login page stand-in and the VIP
// purchase page.
//   GET  /play/games/login.aspx?id=facebook&gsid=231  sign-in form
//   POST the same address                            checks it, then 303 to
//   GET  /play/games/ack_token.aspx?ticket=…         "INFB|user|token", once
//   GET  /vip                                        how to get VIP
// The stand-in's "Facebook" credentials are the account's own user name and
// password; the token is a one-time credential the login server accepts
// (TokenStore::ConsumeFacebookToken).
class PublisherPortalService {
 public:
  static constexpr const char* kName = "Publisher Portal";
  static constexpr const char* kVipPage = "/vip";

  // `guard` checks the sign-in form's passwords; it must outlive the service.
  PublisherPortalService(Store& store, SignInGuard& guard, PublisherPortalOptions options);
  void Register(httplib::Server& server);

 private:
  Store& store_;
  SignInGuard& guard_;
  const PublisherPortalOptions options_;
};

}  // namespace bloomlet::services

#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "services/program/server_directory.h"
#include "services/store/store.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace bloomlet::services {

class SignInGuard;

struct PublisherApiOptions {
  std::string publicBaseUrl;  // "https://127.0.0.1:47802", for redirects
  std::string gardenHost;     // the garden server named in the account data
  std::uint16_t gardenPort = 0;
};

// The publisher's garden web API under /appapi/gardenapi/:
//   envstart.php?appver=1002   the login form; a good sign-in redirects to
//   request.php?action=0&ticket=…  which shows the sealed LoginInfo once
//   request.php?action=1       second PIN check (PinInfo)
//   request.php?action=2       account data (AccountInfo)
// Every request.php reply is HTTP 200 with a sealed record whose error_code
// says the outcome (services/README.md lists each code and its cause).
class PublisherApiService {
 public:
  static constexpr const char* kName = "Publisher API";
  static constexpr const char* kAppVersion = "1002";
  static constexpr const char* kPath = "/appapi/gardenapi/";

  // `guard` checks the sign-in form's passwords; it must outlive the service.
  PublisherApiService(Store& store, SignInGuard& guard, PublisherApiOptions options);
  void Register(httplib::Server& server);

 private:
  enum class Stage { kPin, kAccountData };

  nlohmann::json LoginResult(const httplib::Request& request);
  nlohmann::json CheckPin(const httplib::Request& request);
  nlohmann::json AccountData(const httplib::Request& request);
  // The refusal record, or none with the session's key, account and couple.
  std::optional<nlohmann::json> Resolve(const httplib::Request& request, Stage stage,
                                        std::string& sessionKey, Account& account, Couple& couple);

  Store& store_;
  SignInGuard& guard_;
  const PublisherApiOptions options_;
};

}  // namespace bloomlet::services

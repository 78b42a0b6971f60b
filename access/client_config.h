#pragma once

// Where the client finds the web services, and the certificate authority it
// trusts for them. Defaults point at the local stand-in services; the client
// configuration file overrides them.
//
// The file is a JSON object; every key is optional and unknown keys are
// ignored:
//
//   {
//     "ca_file":          "/path/to/ca.pem",          // PEM bundle that signs the services
//     "garden_web":       "https://127.0.0.1:47801",  //
//     authenticate/session/verify/redeemvip/analytics "publisher_api": "https://127.0.0.1:47802",
//     // serves /appapi/gardenapi/... "publisher_portal": "https://127.0.0.1:47803",  // serves
//     /play/games/login.aspx "vip_purchase_page": "https://127.0.0.1:47803/vip"
//   }
//
// Each of the three service entries may instead be an object
// {"host": "127.0.0.1", "port": 47801} (https is implied). Addresses must be
// https; a base address may carry a path prefix ("https://h:1/garden").
//
// The path comes from the command-line flag --client-config PATH, else from
// the environment variable BLOOMLET_CLIENT_CONFIG; with neither, the defaults
// stand. A named file that is missing or malformed is an error, never a
// silent fall-back.

#include <optional>
#include <string>

namespace bloomlet::access {

struct ClientConfig {
  static constexpr const char* kEnvironmentVariable = "BLOOMLET_CLIENT_CONFIG";
  static constexpr const char* kFlag = "--client-config";

  std::string caFile;  // empty: the system's trust store
  std::string gardenWeb = "https://127.0.0.1:47801";
  std::string publisherApi = "https://127.0.0.1:47802";
  std::string publisherPortal = "https://127.0.0.1:47803";
  std::string vipPurchasePage = "https://127.0.0.1:47803/vip";

  // Full addresses of the pages the client opens.
  std::string GardenWebPage(const std::string& pageAndQuery) const;
  std::string PublisherApiPage(const std::string& pageAndQuery) const;
  std::string FacebookLoginPage() const;

  // Parses the file's text over the defaults.
  static std::optional<ClientConfig> FromJSON(const std::string& text, std::string* error);
  static std::optional<ClientConfig> LoadFile(const std::string& path, std::string* error);
  // Flag, then environment, then defaults.
  static std::optional<ClientConfig> Resolve(int argc, const char* const* argv, std::string* error);
};

}  // namespace bloomlet::access

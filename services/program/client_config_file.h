#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bloomlet::services {

struct ServiceAddress {
  std::string host;
  std::uint16_t port = 0;
};

// The client configuration the services write for the client (client.json in
// the data directory). Keys:
//   ca_file            the PEM file to trust for the three web services
//   garden_web         https base of authenticate.php, session.php, ...
//   publisher_api      https base under which /appapi/gardenapi/ lives
//   publisher_portal   https base of /play/games/login.aspx
//   vip_purchase_page  full address of the VIP purchase page
//   login_server, game_server, relay_server, garden_server
//                      {"host", "port"} of the TCP servers (the client learns
//                      them from the web services; these are for tools)
struct ClientConfigFile {
  static constexpr const char* kFileName = "client.json";

  std::filesystem::path caFile;
  ServiceAddress gardenWeb;
  ServiceAddress publisherApi;
  ServiceAddress publisherPortal;
  std::string vipPurchasePage;
  ServiceAddress loginServer;
  ServiceAddress gameServer;
  ServiceAddress relayServer;
  ServiceAddress gardenServer;

  static std::string HttpsUrl(const ServiceAddress& address);
  std::string ToJson() const;
  // Writes client.json into `dataDirectory` atomically; returns its path.
  std::filesystem::path Write(const std::filesystem::path& dataDirectory) const;
};

}  // namespace bloomlet::services

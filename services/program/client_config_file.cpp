/*
 * Turns the service addresses into the client's JSON configuration and writes it to the data
 * directory; web services become https URLs, TCP servers host and port pairs.
 */
#include "services/program/client_config_file.h"

#include <nlohmann/json.hpp>

#include "services/files/atomic_file.h"

namespace bloomlet::services {
namespace {

nlohmann::json Endpoint(const ServiceAddress& address) {
  return {{"host", address.host}, {"port", address.port}};
}

}  // namespace

std::string ClientConfigFile::HttpsUrl(const ServiceAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return "https://" + (ipv6 ? "[" + address.host + "]" : address.host) + ":" +
         std::to_string(address.port);
}

std::string ClientConfigFile::ToJson() const {
  const nlohmann::json document = {
      {"ca_file", caFile.string()},
      {"garden_web", HttpsUrl(gardenWeb)},
      {"publisher_api", HttpsUrl(publisherApi)},
      {"publisher_portal", HttpsUrl(publisherPortal)},
      {"vip_purchase_page", vipPurchasePage},
      {"login_server", Endpoint(loginServer)},
      {"game_server", Endpoint(gameServer)},
      {"relay_server", Endpoint(relayServer)},
      {"garden_server", Endpoint(gardenServer)},
  };
  return document.dump(2) + "\n";
}

std::filesystem::path ClientConfigFile::Write(const std::filesystem::path& dataDirectory) const {
  const std::filesystem::path path = dataDirectory / kFileName;
  // Mode 0644 lets other users of the machine read the file, while its owner alone may change it.
  WriteFileAtomically(path, ToJson(), 0644);
  return path;
}

}  // namespace bloomlet::services

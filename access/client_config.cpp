#include "access/client_config.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bloomlet::access {
namespace {

using nlohmann::json;

std::string JoinPath(std::string base, std::string_view path) {
  while (!base.empty() && base.back() == '/') {
    base.pop_back();
  }
  if (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
  }
  return base + "/" + std::string(path);
}

bool IsHttpsAddress(const std::string& address) {
  constexpr std::string_view scheme = "https://";
  return address.size() > scheme.size() && address.compare(0, scheme.size(), scheme) == 0;
}

std::string ReadAddress(const json& document, const char* key, const std::string& fallback) {
  const auto it = document.find(key);
  if (it == document.end() || it->is_null()) {
    return fallback;
  }
  std::string address;
  if (it->is_string()) {
    address = it->get<std::string>();
  } else if (it->is_object()) {
    const auto host = it->find("host");
    const auto port = it->find("port");
    if (host == it->end() || !host->is_string() || host->get<std::string>().empty() ||
        port == it->end() || !port->is_number_unsigned() || port->get<std::uint64_t>() == 0 ||
        port->get<std::uint64_t>() > 65535) {
      throw std::runtime_error(std::string("'") + key + "' needs a host and a port 1-65535");
    }
    address =
        "https://" + host->get<std::string>() + ":" + std::to_string(port->get<std::uint64_t>());
  } else {
    throw std::runtime_error(std::string("'") + key + "' is neither an address nor an object");
  }
  if (!IsHttpsAddress(address)) {
    throw std::runtime_error(std::string("'") + key + "' is not an https address: " + address);
  }
  return address;
}

}  // namespace

std::string ClientConfig::GardenWebPage(const std::string& pageAndQuery) const {
  return JoinPath(gardenWeb, pageAndQuery);
}

std::string ClientConfig::PublisherApiPage(const std::string& pageAndQuery) const {
  return JoinPath(JoinPath(publisherApi, "appapi/gardenapi/"), pageAndQuery);
}

std::string ClientConfig::FacebookLoginPage() const {
  return JoinPath(publisherPortal, "play/games/login.aspx?id=facebook&gsid=231");
}

std::optional<ClientConfig> ClientConfig::FromJSON(const std::string& text, std::string* error) {
  try {
    const json document = json::parse(text);
    if (!document.is_object()) {
      throw std::runtime_error("the configuration is not a JSON object");
    }
    ClientConfig config;
    if (const auto it = document.find("ca_file"); it != document.end() && !it->is_null()) {
      if (!it->is_string()) {
        throw std::runtime_error("'ca_file' is not a string");
      }
      config.caFile = it->get<std::string>();
    }
    config.gardenWeb = ReadAddress(document, "garden_web", config.gardenWeb);
    config.publisherApi = ReadAddress(document, "publisher_api", config.publisherApi);
    config.publisherPortal = ReadAddress(document, "publisher_portal", config.publisherPortal);
    if (const auto it = document.find("vip_purchase_page");
        it != document.end() && !it->is_null()) {
      if (!it->is_string()) {
        throw std::runtime_error("'vip_purchase_page' is not a string");
      }
      config.vipPurchasePage = it->get<std::string>();
      if (!IsHttpsAddress(config.vipPurchasePage)) {
        throw std::runtime_error("'vip_purchase_page' is not an https address: " +
                                 config.vipPurchasePage);
      }
    }
    return config;
  } catch (const std::exception& failure) {
    if (error != nullptr) {
      *error = failure.what();
    }
    return std::nullopt;
  }
}

std::optional<ClientConfig> ClientConfig::LoadFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error != nullptr) {
      *error = "cannot open client configuration " + path;
    }
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::string reason;
  auto config = FromJSON(text.str(), &reason);
  if (!config && error != nullptr) {
    *error = "client configuration " + path + ": " + reason;
  }
  return config;
}

std::optional<ClientConfig> ClientConfig::Resolve(int argc, const char* const* argv,
                                                  std::string* error) {
  const std::string_view flag = kFlag;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == flag) {
      if (i + 1 >= argc) {
        if (error != nullptr) {
          *error = std::string(kFlag) + " needs a path";
        }
        return std::nullopt;
      }
      return LoadFile(argv[i + 1], error);
    }
    if (argument.size() > flag.size() && argument.substr(0, flag.size()) == flag &&
        argument[flag.size()] == '=') {
      return LoadFile(std::string(argument.substr(flag.size() + 1)), error);
    }
  }
  if (const char* path = std::getenv(kEnvironmentVariable); path != nullptr && *path != '\0') {
    return LoadFile(path, error);
  }
  return ClientConfig{};
}

}  // namespace bloomlet::access

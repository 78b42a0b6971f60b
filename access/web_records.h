#pragma once

// Records that the web services return as JSON inside the secure envelope.
// CreateFromJSON maps each key to the field of the same name; an absent key
// (or a null value) leaves the field at its default. Text that is not a JSON
// object, or a key holding a value of the wrong kind or out of range, is a
// decoding failure: the result is empty and `error` (when given) says why.

#include <cstdint>
#include <optional>
#include <string>

namespace bloomlet::access {

struct BLServerResponse {
  bool error = false;
  std::string message;
  std::string GM_RELAY_SERVER_IP;
  std::uint16_t GM_RELAY_SERVER_PORT = 0;
  std::string GM_LS_SERVER_IP;
  std::uint16_t GM_LS_SERVER_PORT = 0;
  std::string GM_LS_SERVER_VERSION;
  std::uint16_t GM_GS_SERVER_PORT = 0;

  static std::optional<BLServerResponse> CreateFromJSON(const std::string& json,
                                                        std::string* error = nullptr);
};

struct BLRelayResponse {
  bool error = false;
  std::string message;
  std::string data;  // hexadecimal bytes
  std::int32_t servertype = 0;
  std::string session;
  std::uint32_t vip_expiry = 0;

  static std::optional<BLRelayResponse> CreateFromJSON(const std::string& json,
                                                       std::string* error = nullptr);
};

struct LoginInfo {
  std::string error_code;
  std::string message;
  std::string session_key;

  static std::optional<LoginInfo> CreateFromJSON(const std::string& json,
                                                 std::string* error = nullptr);
};

struct PinInfo {
  std::string error_code;
  std::string message;

  static std::optional<PinInfo> CreateFromJSON(const std::string& json,
                                               std::string* error = nullptr);
};

struct AccountInfo {
  std::string error_code;
  std::string message;
  std::string usersn;
  std::string ccukey;
  std::string username;
  std::string usergender;
  std::string userexp;
  std::string userlevel;
  std::string weddingsn;
  std::string couplelevel;
  std::string coupleexp;
  std::string server_ip;
  std::string server_port;
  std::string userden;
  std::string usercash;
  std::string usernick_hex;
  std::string usernick_size;
  double expiryunix = 0.0;

  static std::optional<AccountInfo> CreateFromJSON(const std::string& json,
                                                   std::string* error = nullptr);
};

}  // namespace bloomlet::access

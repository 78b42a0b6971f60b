#include "access/web_records.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace bloomlet::access {
namespace {

using nlohmann::json;

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the fields of one object; each Take leaves its target alone when the
// key is absent or null.
class Reader {
 public:
  explicit Reader(const json& object) : object_(object) {}

  void Take(const char* key, bool& field) const {
    if (const json* value = Find(key)) {
      if (!value->is_boolean()) {
        Fail(key, "a boolean");
      }
      field = value->get<bool>();
    }
  }

  void Take(const char* key, std::string& field) const {
    if (const json* value = Find(key)) {
      if (!value->is_string()) {
        Fail(key, "a string");
      }
      field = value->get<std::string>();
    }
  }

  void Take(const char* key, double& field) const {
    if (const json* value = Find(key)) {
      if (!value->is_number()) {
        Fail(key, "a number");
      }
      field = value->get<double>();
    }
  }

  template <typename Int>
  void TakeInteger(const char* key, Int& field) const {
    const json* value = Find(key);
    if (value == nullptr) {
      return;
    }
    if (value->is_number_unsigned()) {
      const auto number = value->get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
        field = static_cast<Int>(number);
        return;
      }
    } else if (value->is_number_integer()) {
      const auto number = value->get<std::int64_t>();
      if (number >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()) &&
          number <= static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
        field = static_cast<Int>(number);
        return;
      }
    }
    Fail(key, "an integer in range");
  }

  void Take(const char* key, std::uint16_t& field) const { TakeInteger(key, field); }
  void Take(const char* key, std::uint32_t& field) const { TakeInteger(key, field); }
  void Take(const char* key, std::int32_t& field) const { TakeInteger(key, field); }

 private:
  const json* Find(const char* key) const {
    const auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) {
      return nullptr;
    }
    return &*it;
  }

  [[noreturn]] static void Fail(const char* key, const char* expected) {
    throw DecodeError(std::string("key '") + key + "' is not " + expected);
  }

  const json& object_;
};

template <typename Record, typename Fill>
std::optional<Record> Decode(const std::string& text, std::string* error, Fill fill) {
  try {
    const json document = json::parse(text);
    if (!document.is_object()) {
      throw DecodeError("the reply is not a JSON object");
    }
    Record record;
    fill(Reader(document), record);
    return record;
  } catch (const std::exception& failure) {
    if (error != nullptr) {
      *error = failure.what();
    }
    return std::nullopt;
  }
}

}  // namespace

std::optional<BLServerResponse> BLServerResponse::CreateFromJSON(const std::string& json,
                                                                 std::string* error) {
  return Decode<BLServerResponse>(json, error, [](const Reader& in, BLServerResponse& r) {
    in.Take("error", r.error);
    in.Take("message", r.message);
    in.Take("GM_RELAY_SERVER_IP", r.GM_RELAY_SERVER_IP);
    in.Take("GM_RELAY_SERVER_PORT", r.GM_RELAY_SERVER_PORT);
    in.Take("GM_LS_SERVER_IP", r.GM_LS_SERVER_IP);
    in.Take("GM_LS_SERVER_PORT", r.GM_LS_SERVER_PORT);
    in.Take("GM_LS_SERVER_VERSION", r.GM_LS_SERVER_VERSION);
    in.Take("GM_GS_SERVER_PORT", r.GM_GS_SERVER_PORT);
  });
}

std::optional<BLRelayResponse> BLRelayResponse::CreateFromJSON(const std::string& json,
                                                               std::string* error) {
  return Decode<BLRelayResponse>(json, error, [](const Reader& in, BLRelayResponse& r) {
    in.Take("error", r.error);
    in.Take("message", r.message);
    in.Take("data", r.data);
    in.Take("servertype", r.servertype);
    in.Take("session", r.session);
    in.Take("vip_expiry", r.vip_expiry);
  });
}

std::optional<LoginInfo> LoginInfo::CreateFromJSON(const std::string& json, std::string* error) {
  return Decode<LoginInfo>(json, error, [](const Reader& in, LoginInfo& r) {
    in.Take("error_code", r.error_code);
    in.Take("message", r.message);
    in.Take("session_key", r.session_key);
  });
}

std::optional<PinInfo> PinInfo::CreateFromJSON(const std::string& json, std::string* error) {
  return Decode<PinInfo>(json, error, [](const Reader& in, PinInfo& r) {
    in.Take("error_code", r.error_code);
    in.Take("message", r.message);
  });
}

std::optional<AccountInfo> AccountInfo::CreateFromJSON(const std::string& json,
                                                       std::string* error) {
  return Decode<AccountInfo>(json, error, [](const Reader& in, AccountInfo& r) {
    in.Take("error_code", r.error_code);
    in.Take("message", r.message);
    in.Take("usersn", r.usersn);
    in.Take("ccukey", r.ccukey);
    in.Take("username", r.username);
    in.Take("usergender", r.usergender);
    in.Take("userexp", r.userexp);
    in.Take("userlevel", r.userlevel);
    in.Take("weddingsn", r.weddingsn);
    in.Take("couplelevel", r.couplelevel);
    in.Take("coupleexp", r.coupleexp);
    in.Take("server_ip", r.server_ip);
    in.Take("server_port", r.server_port);
    in.Take("userden", r.userden);
    in.Take("usercash", r.usercash);
    in.Take("usernick_hex", r.usernick_hex);
    in.Take("usernick_size", r.usernick_size);
    in.Take("expiryunix", r.expiryunix);
  });
}

}  // namespace bloomlet::access

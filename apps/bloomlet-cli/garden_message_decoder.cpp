#include "apps/bloomlet-cli/garden_message_decoder.h"

#include <cstdio>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/bloomlet-cli/redactor.h"
#include "garden_wire/field_sink.h"
#include "garden_wire/garden_describe.h"
#include "garden_wire/garden_opcodes.h"
#include "net/message_reader.h"

namespace bloomlet::cli {
namespace {

constexpr std::size_t kHeader = 4;  // size word, marker, opcode
constexpr std::uint8_t kLogin = 0;
constexpr std::string_view kCcuKey = "dwCCUKey";
// Where the CCU key lies in the login request's payload (after dwUserSN).
constexpr std::size_t kCcuOffset = 4;
// Must agree with SentLogin, which skips one dword after dwUserSN. Counted from the start of the
// message, the masked bytes are 8 to 11.
constexpr std::size_t kCcuSize = 4;

std::string Hex(std::span<const Byte> bytes, std::size_t from = 0, std::size_t maskFrom = 0,
                std::size_t maskSize = 0) {
  std::string hex;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    const std::size_t at = i - from;
    if (maskSize > 0 && at >= maskFrom && at < maskFrom + maskSize) {
      hex += "**";
      continue;
    }
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    hex += digits;
  }
  return hex;
}

// Builds the "fields" object from the wire's field reports: numbers and
// texts by name, byte blocks in hexadecimal, lists as arrays of the entries
// the message held in full. The CCU key is never shown.
class JsonFields : public wire::FieldSink {
 public:
  JsonFields() : root_(Json::object()) { open_.push_back(&root_); }

  Json Take() { return std::move(root_); }

  void Number(std::string_view name, std::uint32_t value) override {
    Set(name, name == kCcuKey ? Json(Redactor::kMarker) : Json(value));
  }
  void Text(std::string_view name, std::string_view text) override { Set(name, Json(text)); }
  void Data(std::string_view name, std::span<const std::uint8_t> data) override {
    Set(name, Json(Hex(data)));
  }
  void BeginList(std::string_view name) override {
    Json& list = (*open_.back())[std::string(name)] = Json::array();
    open_.push_back(&list);
  }
  void BeginEntry() override {
    entry_.push_back(Json::object());
    open_.push_back(&entry_.back());
  }
  void EndEntry(bool complete) override {
    open_.pop_back();
    if (complete) {
      open_.back()->push_back(std::move(entry_.back()));
    }
    entry_.pop_back();
  }
  void EndList() override { open_.pop_back(); }

 private:
  void Set(std::string_view name, Json value) {
    (*open_.back())[std::string(name)] = std::move(value);
  }

  Json root_;
  std::vector<Json*> open_;
  // Entries being read, innermost last; kept apart so a list's array never
  // holds an entry the message cut short.
  std::deque<Json> entry_;
};

}  // namespace

Json DescribeGardenMessage(GardenDirection direction, const Bytes& message) {
  Json event = Json::object();
  if (message.size() < kHeader) {
    event["size"] = message.size();
    event["decode_error"] = "shorter than its header";
    return event;
  }
  const std::uint8_t opcode = message[3];
  const bool sent = direction == GardenDirection::Sent;
  const std::string_view name = wire::GardenMessageName(opcode);
  event["opcode"] = opcode;
  event["name"] = name.empty() ? std::string("unknown") : std::string(name);
  event["size"] = message.size();
  const bool login = sent && opcode == kLogin;
  event["payload"] = Hex(message, kHeader, kCcuOffset, login ? kCcuSize : 0);
  net::MessageReader reader(message, kHeader);
  JsonFields fields;
  if (!wire::DescribeGardenPayload(
          sent ? wire::GardenDirection::Sent : wire::GardenDirection::Received, opcode, reader,
          fields)) {
    return event;
  }
  event["fields"] = fields.Take();
  if (!reader.ok()) {
    event["decode_error"] = reader.error();
  } else if (reader.remaining() > 0) {
    event["trailing_bytes"] = reader.remaining();
  }
  return event;
}

}  // namespace bloomlet::cli

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <set>

#include "net/message_reader.h"
#include "service_client.h"

namespace bloomlet::services::testing {

// A garden client: sends requests and reads answers opcode by opcode.
class GardenClient {
 public:
  explicit GardenClient(std::uint16_t port)
      : client_(net::EncryptionType::GARDENCRYPT, net::EncryptionType::GARDENCRYPT) {
    EXPECT_TRUE(client_.Connect(port));
  }

  void Send(std::uint8_t opcode, const Bytes& fields = {}) {
    client_.Send(GardenRequest(opcode, fields));
  }
  void SendRaw(const Bytes& message) { client_.Send(message); }

  // Messages of `opcode` may come at any moment (pushes of the care cycle):
  // Expect of another opcode keeps them aside for a later Expect of theirs.
  void SetAsynchronous(std::uint8_t opcode) { asynchronous_.insert(opcode); }

  // The next message, which must have `opcode`; the reader is at its result.
  net::MessageReader Expect(std::uint8_t opcode, std::chrono::milliseconds wait = kWait) {
    std::optional<Bytes> message = TakeAside(opcode);
    while (!message) {
      message = client_.Next(wait);
      if (!message || OpcodeOf(*message) == opcode || !asynchronous_.contains(OpcodeOf(*message))) {
        break;
      }
      aside_.push_back(std::move(*message));
      message.reset();
    }
    EXPECT_TRUE(message) << "no message " << static_cast<int>(opcode);
    kept_.push_back(message.value_or(Bytes{4, 0, 200, 255}));
    net::MessageReader reader(kept_.back());
    EXPECT_EQ(reader.ReadWord(), kept_.back().size());
    reader.ReadByte();
    EXPECT_EQ(reader.ReadByte(), opcode);
    return reader;
  }
  std::uint8_t ExpectResult(std::uint8_t opcode) { return Expect(opcode).ReadByte(); }
  // The next message whole, size word first.
  std::optional<Bytes> Next(std::chrono::milliseconds wait = kWait) { return client_.Next(wait); }

  bool Quiet(std::chrono::milliseconds wait = 300ms) {
    return aside_.empty() && client_.Quiet(wait);
  }
  bool WaitForDisconnect() { return client_.WaitForDisconnect(); }

 private:
  static std::uint8_t OpcodeOf(const Bytes& message) { return message.size() > 3 ? message[3] : 0; }
  std::optional<Bytes> TakeAside(std::uint8_t opcode) {
    const auto found = std::find_if(aside_.begin(), aside_.end(),
                                    [opcode](const Bytes& m) { return OpcodeOf(m) == opcode; });
    if (found == aside_.end()) {
      return std::nullopt;
    }
    Bytes message = std::move(*found);
    aside_.erase(found);
    return message;
  }

  ServiceClient client_;
  std::deque<Bytes> kept_;
  std::set<std::uint8_t> asynchronous_;
  std::deque<Bytes> aside_;
};

}  // namespace bloomlet::services::testing

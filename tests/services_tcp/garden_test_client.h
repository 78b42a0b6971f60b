#pragma once

#include <gtest/gtest.h>

#include <deque>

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

  // The next message, which must have `opcode`; the reader is at its result.
  net::MessageReader Expect(std::uint8_t opcode, std::chrono::milliseconds wait = kWait) {
    const auto message = client_.Next(wait);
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

  bool Quiet(std::chrono::milliseconds wait = 300ms) { return client_.Quiet(wait); }
  bool WaitForDisconnect() { return client_.WaitForDisconnect(); }

 private:
  ServiceClient client_;
  std::deque<Bytes> kept_;
};

}  // namespace bloomlet::services::testing

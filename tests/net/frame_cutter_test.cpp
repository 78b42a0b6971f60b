#include "net/frame_cutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/log_capture.h"
#include "net/mersenne_twister_engine.h"
#include "net/open_key_length_crypt.h"
#include "net/packet_encryption.h"
#include "test_peers.h"

namespace bloomlet::net {
namespace {

using testing::MakeCodec;
using testing::MakeMessage;
using testing::WireCodec;

// A frame whose length field is below its kind's header, sent after
// `framesBefore` others (the MERSENNE ring has moved on by as many codes).
Bytes ShortFrame(EncryptionType kind, const CipherKeys& keys, int framesBefore) {
  switch (kind) {
    case EncryptionType::NULL_:
    case EncryptionType::Q7KCRYPT:
      return {1, 0, 0, 0};
    case EncryptionType::GARDENCRYPT: {
      Bytes frame = OpenKeyLengthCrypt::Encrypt(1, keys);
      frame.push_back(0);
      return frame;
    }
    case EncryptionType::MERSENNE: {
      MersenneTwisterEngine engine(keys.CODE_SEED);
      for (int i = 0; i < framesBefore; ++i)
        engine.generate();
      const int word = static_cast<std::uint16_t>(engine.generate()) ^ 12 ^ keys.LENGTH_MASK;
      Bytes frame = {static_cast<Byte>(word), static_cast<Byte>(word >> 8), 0};
      frame[2] = frame[0] ^ frame[1] ^ CryptoContext::DYNAMIC_CODE_MECHANISM;
      frame.resize(13);
      return frame;
    }
  }
  return {};
}

class FrameCutterTest : public ::testing::TestWithParam<EncryptionType> {
 protected:
  FrameCutterTest() : codec(MakeCodec(GetParam(), keys)), cutter(GetParam(), keys) {}

  FrameCutter::MessageSink Sink() {
    return [this](std::span<const Byte> message) {
      raised.emplace_back(message.begin(), message.end());
    };
  }

  // Frames `count` messages of varied sizes; `expected` gets what each raises.
  Bytes Stream(int count, std::size_t size = 0) {
    Bytes stream;
    for (int i = 0; i < count; ++i) {
      const std::size_t messageSize = size != 0 ? size : 2 + static_cast<std::size_t>(i * 37 % 90);
      const Bytes message = MakeMessage(messageSize, static_cast<std::uint8_t>(i));
      const Bytes frame = codec->Frame(message);
      stream.insert(stream.end(), frame.begin(), frame.end());
      expected.push_back(codec->Raised(message));
    }
    return stream;
  }

  const CipherKeys& keys = CipherKeys::Default();
  std::unique_ptr<WireCodec> codec;
  FrameCutter cutter;
  std::vector<Bytes> raised;
  std::vector<Bytes> expected;
};

TEST_P(FrameCutterTest, TwoFramesInOneReadRaiseTwoMessagesInOrder) {
  EXPECT_EQ(cutter.Feed(Stream(2), Sink()), FrameCutter::Result::kOk);
  EXPECT_EQ(raised, expected);
  EXPECT_EQ(cutter.receiveSize(), 0u);
}

TEST_P(FrameCutterTest, AFrameSplitAnywhereIsRaisedOnceWhenComplete) {
  const Bytes frame = Stream(1, 40);
  for (std::size_t split = 1; split < frame.size(); ++split) {
    FrameCutter fresh(GetParam(), keys);
    auto sender = MakeCodec(GetParam(), keys);
    const Bytes message = MakeMessage(40, 0);
    const Bytes wire = sender->Frame(message);
    raised.clear();
    fresh.Feed(std::span(wire).first(split), Sink());
    ASSERT_TRUE(raised.empty()) << split;
    ASSERT_EQ(fresh.receiveSize(), split);
    fresh.Feed(std::span(wire).subspan(split), Sink());
    ASSERT_EQ(raised, std::vector<Bytes>{sender->Raised(message)}) << split;
  }
}

TEST_P(FrameCutterTest, OneAndAHalfFramesKeepTheHalf) {
  const Bytes stream = Stream(2, 30);
  const std::size_t firstLength = stream.size() / 2;
  const std::size_t cut = firstLength + firstLength / 2;
  cutter.Feed(std::span(stream).first(cut), Sink());
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(cutter.receiveSize(), cut - firstLength);
  cutter.Feed(std::span(stream).subspan(cut), Sink());
  EXPECT_EQ(raised, expected);
}

TEST_P(FrameCutterTest, OneByteAtATime) {
  const Bytes stream = Stream(5);
  for (const Byte b : stream) {
    ASSERT_EQ(cutter.Feed(std::span(&b, 1), Sink()), FrameCutter::Result::kOk);
  }
  EXPECT_EQ(raised, expected);
}

TEST_P(FrameCutterTest, AThousandFramesInOneBurst) {
  const Bytes stream = Stream(1000, 200);
  ASSERT_GT(stream.size(), cutter.capacity());
  EXPECT_EQ(cutter.Feed(stream, Sink()), FrameCutter::Result::kOk);
  EXPECT_EQ(raised, expected);
}

TEST_P(FrameCutterTest, ReadsIntoTheBufferCutTheSameMessages) {
  const Bytes stream = Stream(300);
  std::size_t at = 0;
  while (at < stream.size()) {
    const std::span<Byte> space = cutter.FreeSpace();
    const std::size_t count = std::min({space.size(), stream.size() - at, std::size_t{777}});
    std::copy_n(stream.begin() + static_cast<long>(at), count, space.begin());
    cutter.Commit(count);
    at += count;
    ASSERT_EQ(cutter.Cut(Sink()), FrameCutter::Result::kOk);
  }
  EXPECT_EQ(raised, expected);
}

TEST_P(FrameCutterTest, TheLargestMessagesOfTheKind) {
  std::size_t largest = 65535;
  if (GetParam() == EncryptionType::Q7KCRYPT)
    largest = PacketEncryption::DF_DEFAULT_BUFFER - 1 - 5;
  if (GetParam() == EncryptionType::MERSENNE)
    largest = 32767 - 13;
  const Bytes stream = Stream(1, largest);
  const Bytes twice = [&] {
    Bytes both = stream;
    const Bytes second = Stream(1, largest);
    both.insert(both.end(), second.begin(), second.end());
    return both;
  }();
  EXPECT_EQ(cutter.Feed(twice, Sink()), FrameCutter::Result::kOk);
  EXPECT_EQ(raised, expected);
}

TEST_P(FrameCutterTest, ALengthBelowTheHeaderFailsTheStream) {
  LogCapture capture;
  Bytes stream = Stream(1);
  const Bytes bad = ShortFrame(GetParam(), keys, 1);
  stream.insert(stream.end(), bad.begin(), bad.end());
  EXPECT_EQ(cutter.Feed(stream, Sink()), FrameCutter::Result::kBadLength);
  EXPECT_EQ(raised, expected);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "shorter than its header"));
  EXPECT_EQ(cutter.Feed(Stream(1), Sink()), FrameCutter::Result::kBadLength);
  EXPECT_EQ(raised.size(), 1u);
  cutter.Reset(GetParam());
  EXPECT_EQ(cutter.failure(), FrameCutter::Result::kOk);
}

TEST_P(FrameCutterTest, AFrameLargerThanTheBufferOverflows) {
  LogCapture capture;
  FrameCutter small(GetParam(), keys, 64);
  const Bytes stream = Stream(1, 100);
  EXPECT_EQ(small.Feed(stream, Sink()), FrameCutter::Result::kOverflow);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Receive buffer overflow"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameCutterTest,
                         ::testing::Values(EncryptionType::NULL_, EncryptionType::Q7KCRYPT,
                                           EncryptionType::GARDENCRYPT, EncryptionType::MERSENNE),
                         [](const auto& info) {
                           return info.param == EncryptionType::NULL_
                                      ? std::string("NULL")
                                      : std::string(EncryptionTypeName(info.param));
                         });

TEST(FrameCutter, GardenRaisesTheSizeWordAndTheBody) {
  const CipherKeys& keys = CipherKeys::Default();
  FrameCutter cutter(EncryptionType::GARDENCRYPT, keys);
  const Bytes message = MakeMessage(12, 4);
  const Bytes wire = MakeCodec(EncryptionType::GARDENCRYPT, keys)->Frame(message);
  ASSERT_EQ(wire.size(), 14u);
  std::vector<Bytes> raised;
  cutter.Feed(wire, [&](std::span<const Byte> m) { raised.emplace_back(m.begin(), m.end()); });
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].size(), 12u);
  EXPECT_EQ(raised[0], message);
}

// Q7KCRYPT frames of every key length and many sizes, cut straight from the
// caller's bytes and from reads into the buffer, raise what Decrypt gives.
TEST(FrameCutter, Q7kFramesOfEveryKeyLengthRaiseTheirPayloads) {
  Bytes stream;
  std::vector<Bytes> expected;
  for (int i = 0; i < 400; ++i) {
    const auto k = static_cast<std::size_t>(1 + i % 9);
    const std::size_t n = static_cast<std::size_t>(i * 29 % 700);
    Bytes payload(n);
    for (std::size_t j = 0; j < n; ++j)
      payload[j] = static_cast<Byte>(j * 13 + i);
    const Bytes frame = PacketEncryption::Encrypt(payload, Bytes(k, static_cast<Byte>(0x41 + i)));
    stream.insert(stream.end(), frame.begin(), frame.end());
    expected.push_back(payload);
  }
  std::vector<Bytes> raised;
  const auto sink = [&](std::span<const Byte> m) { raised.emplace_back(m.begin(), m.end()); };

  FrameCutter fed(EncryptionType::Q7KCRYPT, CipherKeys::Default());
  EXPECT_EQ(fed.Feed(stream, sink), FrameCutter::Result::kOk);
  EXPECT_EQ(raised, expected);

  raised.clear();
  FrameCutter read(EncryptionType::Q7KCRYPT, CipherKeys::Default());
  for (std::size_t at = 0; at < stream.size();) {
    const std::span<Byte> space = read.FreeSpace();
    const std::size_t count = std::min({space.size(), stream.size() - at, std::size_t{4093}});
    std::copy_n(stream.begin() + static_cast<long>(at), count, space.begin());
    read.Commit(count);
    at += count;
    ASSERT_EQ(read.Cut(sink), FrameCutter::Result::kOk);
  }
  EXPECT_EQ(raised, expected);
}

TEST(FrameCutter, RejectedFramesAreDroppedAndTheStreamGoesOn) {
  const CipherKeys& keys = CipherKeys::Default();
  LogCapture capture;
  std::vector<Bytes> raised;
  const auto sink = [&](std::span<const Byte> m) { raised.emplace_back(m.begin(), m.end()); };

  FrameCutter q7k(EncryptionType::Q7KCRYPT, keys);
  Bytes zeroKey = {5, 0, PacketEncryption::EncodeKeyLength(0), 1, 2};
  const Bytes good = PacketEncryption::Encrypt(Bytes{7, 8}, Bytes{3});
  zeroKey.insert(zeroKey.end(), good.begin(), good.end());
  EXPECT_EQ(q7k.Feed(zeroKey, sink), FrameCutter::Result::kOk);
  EXPECT_EQ(raised, std::vector<Bytes>{Bytes({7, 8})});
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "key length 0"));

  raised.clear();
  FrameCutter mersenne(EncryptionType::MERSENNE, keys);
  testing::MersenneSender sender(keys);
  Bytes corrupt = sender.Frame(MakeMessage(20, 1));
  corrupt[15] ^= 0x40;
  EXPECT_EQ(mersenne.Feed(corrupt, sink), FrameCutter::Result::kOk);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Dropped MERSENNE frame: Invalid packet checksum"));
}

TEST(FrameCutter, AnUnknownMersenneMechanismFailsTheStream) {
  const CipherKeys& keys = CipherKeys::Default();
  LogCapture capture;
  FrameCutter cutter(EncryptionType::MERSENNE, keys);
  const Bytes garbage = {0x10, 0x20, 0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(cutter.Feed(garbage, [](std::span<const Byte>) {}), FrameCutter::Result::kBadLength);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Code mechanism was invalid"));
}

}  // namespace
}  // namespace bloomlet::net

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "base/log_capture.h"
#include "net/bitwise.h"
#include "net/checksum_calculator.h"
#include "net/cipher_keys.h"
#include "net/garden_cipher.h"
#include "net/mersenne_twister_engine.h"
#include "net/open_key_data_crypt.h"
#include "net/open_key_length_crypt.h"
#include "net/packet_encryption.h"
#include "net/payload_unmask.h"
#include "net/server_ciphers.h"
#include "test_peers.h"

namespace bloomlet::net {
namespace {

TEST(Bitwise, RotatesBytesAndShorts) {
  EXPECT_EQ(Bitwise::rotl(std::uint8_t{0x81}, 1), 0x03);
  EXPECT_EQ(Bitwise::rotr(std::uint8_t{0x81}, 1), 0xC0);
  EXPECT_EQ(Bitwise::rotl(std::uint8_t{0x5A}, 0), 0x5A);
  EXPECT_EQ(Bitwise::rotl(std::int16_t{-32767}, 1), 0x0003);  // 0x8001
  EXPECT_EQ(Bitwise::rotr(std::int16_t{0x0003}, 1), static_cast<std::int16_t>(0x8001));
  EXPECT_EQ(Bitwise::ShortToUnsignedInt(-1), 0xFFFF);
}

struct CipherCase {
  const char* name;
  ByteCipher cipher;
  std::int16_t code;
  Bytes input;
  Bytes output;
};

class ByteCiphers : public ::testing::TestWithParam<CipherCase> {};

TEST_P(ByteCiphers, GiveTheDocumentedOutputAndLeaveTheInput) {
  const CipherCase& c = GetParam();
  const Bytes input = c.input;
  EXPECT_EQ(c.cipher(input, c.code), c.output);
  EXPECT_EQ(input, c.input);
}

INSTANTIATE_TEST_SUITE_P(
    ServerCiphers, ByteCiphers,
    ::testing::Values(
        CipherCase{"None", &ServerCiphers::NONE, 3, {1, 2, 3}, {1, 2, 3}},
        CipherCase{"TwiddleOdd", &ServerCiphers::TWIDDLE, 0, {1, 2, 3}, {2, 1, 3}},
        CipherCase{"TwiddleEven", &ServerCiphers::TWIDDLE, 0, {1, 2, 3, 4}, {2, 1, 4, 3}},
        CipherCase{"Reverse", &ServerCiphers::REVERSE, 0, {1, 2, 3}, {3, 2, 1}},
        CipherCase{"RotlCode9RotatesByOne", &ServerCiphers::ROTL, 9, {0x81, 0x01}, {0x03, 0x02}},
        CipherCase{"RotlCode8LeavesBytes", &ServerCiphers::ROTL, 8, {0x81, 0x01}, {0x81, 0x01}},
        CipherCase{"Rotr", &ServerCiphers::ROTR, 2, {0x81}, {0x60}},
        CipherCase{"Rotl4", &ServerCiphers::ROTL4, 0, {0x1E}, {0xE1}},
        CipherCase{"ShiftingPlus", &ServerCiphers::SHIFTING_PLUS, 0, {200, 100, 1}, {200, 44, 45}},
        CipherCase{
            "ShiftingMinus", &ServerCiphers::SHIFTING_MINUS, 0, {200, 44, 45}, {200, 100, 1}},
        CipherCase{"ShiftingPlusCode", &ServerCiphers::SHIFTING_PLUS_CODE, 13, {250, 1}, {255, 6}},
        CipherCase{"ShiftingMinusCode", &ServerCiphers::SHIFTING_MINUS_CODE, 13, {3, 10}, {254, 5}},
        CipherCase{"EmptyInput", &ServerCiphers::SHIFTING_MINUS, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServerCiphers, InversePairsUndoEachOther) {
  const Bytes data = testing::MakeMessage(37, 5);
  const std::pair<ByteCipher, ByteCipher> pairs[] = {
      {&ServerCiphers::ROTL, &ServerCiphers::ROTR},
      {&ServerCiphers::SHIFTING_PLUS, &ServerCiphers::SHIFTING_MINUS},
      {&ServerCiphers::SHIFTING_PLUS_CODE, &ServerCiphers::SHIFTING_MINUS_CODE},
      {&ServerCiphers::TWIDDLE, &ServerCiphers::TWIDDLE},
      {&ServerCiphers::REVERSE, &ServerCiphers::REVERSE},
      {&ServerCiphers::ROTL4, &ServerCiphers::ROTL4},
  };
  for (const auto& [forward, back] : pairs) {
    for (const std::int16_t code : {0, 5, 7, -3}) {
      EXPECT_EQ(back(forward(data, code), code), data);
    }
  }
}

TEST(MersenneTwisterEngine, UsesThe1998Seeding) {
  // Published output of the 1998 reference code, seeded with 4357.
  MersenneTwisterEngine engine(4357);
  const std::int64_t expected[] = {3510405877, 4290933890, 2191955339, 564929546, 152112058};
  for (const std::int64_t value : expected)
    EXPECT_EQ(engine.generate(), value);
  // The later reference seeding is another sequence.
  std::mt19937 later(4357);
  EXPECT_NE(MersenneTwisterEngine(4357).generate(), static_cast<std::int64_t>(later()));
}

TEST(MersenneTwisterEngine, DefaultSeedAndRegenerationStayInRange) {
  MersenneTwisterEngine byDefault;
  MersenneTwisterEngine seeded(MersenneTwisterEngine::DEFAULT_SEED);
  for (int i = 0; i < 2000; ++i) {
    const std::int64_t value = byDefault.generate();
    ASSERT_EQ(value, seeded.generate());
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 4294967295LL);
  }
}

TEST(ChecksumCalculator, SumsFromTheThirdByte) {
  EXPECT_EQ(ChecksumCalculator::calculate(Bytes{1, 2}), 0);
  EXPECT_EQ(ChecksumCalculator::calculate(Bytes{}), 0);
  EXPECT_EQ(ChecksumCalculator::calculate(Bytes{9, 9, 255, 255}), 510);
  const Bytes many(300, 255);  // 298 * 255 = 75990, modulo 65536 = 10454
  EXPECT_EQ(ChecksumCalculator::calculate(many), 10454);
}

class GardenCiphers : public ::testing::Test {
 protected:
  const CipherKeys& keys = CipherKeys::Default();
};

TEST_F(GardenCiphers, LengthRoundTripsForEveryWordAndNeverUsesRow255) {
  std::set<int> rows;
  for (int s = 0; s <= 0xFFFF; ++s) {
    const Bytes wire = OpenKeyLengthCrypt::Encrypt(static_cast<std::uint16_t>(s), keys);
    ASSERT_EQ(wire.size(), 3u);
    ASSERT_NE(wire[2], 255);
    ASSERT_EQ(OpenKeyLengthCrypt::Decrypt(wire, keys), s);
    rows.insert(wire[2]);
  }
  EXPECT_EQ(rows.size(), 255u);
  EXPECT_EQ(OpenKeyLengthCrypt::Decrypt(Bytes{1, 2}, keys), 0);
}

TEST_F(GardenCiphers, DataCryptUsesOneKeyBytePerBody) {
  const Bytes body = {1, 2, 3, 4};
  const Bytes wire = OpenKeyDataCrypt::Encrypt(body, keys);
  ASSERT_EQ(wire.size(), 5u);
  ASSERT_NE(wire[0], 255);
  for (std::size_t i = 0; i < body.size(); ++i) {
    EXPECT_EQ(wire[i + 1], body[i] ^ keys.dataKey[wire[0]]);
  }
  EXPECT_EQ(OpenKeyDataCrypt::Decrypt(wire, keys), body);
  const Bytes empty = OpenKeyDataCrypt::Encrypt(Bytes{}, keys);
  EXPECT_EQ(empty.size(), 1u);
  EXPECT_TRUE(OpenKeyDataCrypt::Decrypt(empty, keys).empty());
}

TEST(OpenKeyDataCrypt, XorHelpersMatchAByteLoopForEverySize) {
  for (std::size_t size = 0; size <= 300; ++size) {
    const Bytes src = testing::MakeMessage(size + 2, static_cast<std::uint8_t>(size));
    Bytes expected(src.begin() + 1, src.end() - 1);
    for (Byte& b : expected)
      b ^= 0xA7;
    Bytes out(size + 2, 0xEE);
    OpenKeyDataCrypt::XorCopy(out.data() + 1, src.data() + 1, size, OpenKeyDataCrypt::Spread(0xA7));
    ASSERT_EQ(Bytes(out.begin() + 1, out.end() - 1), expected) << size;
    ASSERT_EQ(out.front(), 0xEE);
    ASSERT_EQ(out.back(), 0xEE);
    Bytes inPlace = src;
    OpenKeyDataCrypt::XorInPlace(inPlace.data() + 1, size, 0xA7);
    ASSERT_EQ(Bytes(inPlace.begin() + 1, inPlace.end() - 1), expected) << size;
    ASSERT_EQ(inPlace.front(), src.front());
    ASSERT_EQ(inPlace.back(), src.back());
  }
}

TEST_F(GardenCiphers, GardenFrameIsTwoBytesLonger) {
  const Bytes message = testing::MakeMessage(12);
  const Bytes frame = EncryptGardenMessage(message, keys);
  ASSERT_EQ(frame.size(), 14u);
  EXPECT_EQ(OpenKeyLengthCrypt::Decrypt(frame, keys), 12);
  const Bytes body = OpenKeyDataCrypt::Decrypt(std::span(frame).subspan(3), keys);
  EXPECT_EQ(body, Bytes(message.begin() + 2, message.end()));
}

TEST_F(GardenCiphers, GardenFrameRefusesAMessageWhoseSizeWordIsWrong) {
  EXPECT_THROW(EncryptGardenMessage(Bytes{5, 0, 1}, keys), std::invalid_argument);
  EXPECT_THROW(EncryptGardenMessage(Bytes{1}, keys), std::invalid_argument);
}

// A Q7KCRYPT frame of `length` bytes whose key length byte is `keyByte`.
Bytes Q7kFrame(std::size_t length, Byte keyByte) {
  Bytes frame(length, 0x5A);
  if (length >= 2) {
    frame[0] = static_cast<Byte>(length);
    frame[1] = static_cast<Byte>(length >> 8);
  }
  if (length > 2)
    frame[2] = keyByte;
  return frame;
}

struct Q7kCase {
  const char* name;
  std::size_t length;
  int keyLength;
  bool accepted;
};

class Q7kLimits : public ::testing::TestWithParam<Q7kCase> {};

TEST_P(Q7kLimits, AcceptOrRejectTheFrame) {
  const Q7kCase& c = GetParam();
  LogCapture capture;
  const auto payload =
      PacketEncryption::Decrypt(Q7kFrame(c.length, PacketEncryption::EncodeKeyLength(c.keyLength)));
  EXPECT_EQ(payload.has_value(), c.accepted);
  if (payload) {
    EXPECT_EQ(payload->size(), c.length - 3 - c.keyLength);
  } else {
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PacketEncryption: rejected frame"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    PacketEncryption, Q7kLimits,
    ::testing::Values(Q7kCase{"Largest", 1026, 4, true}, Q7kCase{"TooLarge", 1027, 4, false},
                      Q7kCase{"KeyOfNine", 20, 9, true}, Q7kCase{"KeyOfTen", 20, 10, false},
                      Q7kCase{"KeyOfZero", 20, 0, false}, Q7kCase{"EmptyPayload", 12, 9, true},
                      Q7kCase{"ShorterThanKey", 10, 9, false}, Q7kCase{"OnlySizeWord", 2, 1, false},
                      Q7kCase{"Nothing", 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PacketEncryption, DecodesTheKeyLengthByte) {
  // k = rotl1(~b): b = 0xFB gives ~b = 0x04, rotated 0x08.
  EXPECT_EQ(PacketEncryption::DecodeKeyLength(0xFB), 8);
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(PacketEncryption::DecodeKeyLength(PacketEncryption::EncodeKeyLength(k)), k);
  }
}

TEST(PacketEncryption, DeciphersAKnownFrame) {
  // Key {0x10, 0x20}, plain {1, 2, 3}: n = 3, plain[i] ^ key[i % 2] ^ (3 - i).
  const Bytes frame = {
      8,           0, PacketEncryption::EncodeKeyLength(2), 0x10, 0x20, 1 ^ 0x10 ^ 3, 2 ^ 0x20 ^ 2,
      3 ^ 0x10 ^ 1};
  EXPECT_EQ(PacketEncryption::Decrypt(frame), (Bytes{1, 2, 3}));
  EXPECT_EQ(PacketEncryption::Encrypt(Bytes{1, 2, 3}, Bytes{0x10, 0x20}), frame);
}

TEST(PacketEncryption, EncryptIsTheInverseForEveryKeyLength) {
  for (int k = 1; k <= 9; ++k) {
    const Bytes payload = testing::MakeMessage(300, static_cast<std::uint8_t>(k));
    const Bytes key(static_cast<std::size_t>(k), static_cast<Byte>(0x30 + k));
    const Bytes frame = PacketEncryption::Encrypt(payload, key);
    ASSERT_EQ(frame.size(), 3u + k + payload.size());
    EXPECT_EQ(PacketEncryption::ByteToUInt16(frame, 0), frame.size());
    EXPECT_EQ(PacketEncryption::Decrypt(frame), payload);
  }
  const Bytes random = PacketEncryption::Encrypt(Bytes{7, 7});
  EXPECT_EQ(PacketEncryption::Decrypt(random), (Bytes{7, 7}));
  EXPECT_EQ(PacketEncryption::Decrypt(PacketEncryption::Encrypt(Bytes{}, Bytes{1})), Bytes{});
}

TEST(PacketEncryption, DecryptFollowsTheByteFormulaForEveryKeyLengthAndSize) {
  for (int k = 1; k <= 9; ++k) {
    // Around the 16-byte step, the 64-byte step and the last block.
    for (const std::size_t n :
         {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
          std::size_t{31}, std::size_t{32}, std::size_t{63}, std::size_t{79}, std::size_t{80},
          std::size_t{81}, std::size_t{95}, std::size_t{96}, std::size_t{300},
          std::size_t{1023} - static_cast<std::size_t>(k)}) {
      Bytes frame(3 + k + n);
      for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<Byte>(i * 37 + k * 11 + 5);
      }
      frame[0] = static_cast<Byte>(frame.size() & 0xFF);
      frame[1] = static_cast<Byte>(frame.size() >> 8);
      // The length byte whose complement rotated left by one is k.
      const Byte rotated = static_cast<Byte>(((k >> 1) | (k << 7)) & 0xFF);
      frame[2] = static_cast<Byte>(~rotated);
      Bytes expected(n);
      for (std::size_t i = 0; i < n; ++i) {
        expected[i] = static_cast<Byte>(frame[3 + k + i] ^ frame[3 + (i % k)] ^ ((n - i) & 0xFF));
      }
      const auto plain = PacketEncryption::Decrypt(frame);
      ASSERT_TRUE(plain.has_value()) << "k=" << k << " n=" << n;
      EXPECT_EQ(*plain, expected) << "k=" << k << " n=" << n;
    }
  }
}

// Each step width against the byte formula, for every key length and for sizes
// around the steps' strides; nothing is written past the allowed overrun.
TEST(PayloadUnmask, EveryStepWidthFollowsTheByteFormula) {
  using Steps = void (*)(const Byte*, unsigned, unsigned, Byte*);
  std::vector<std::pair<const char*, Steps>> widths = {{"narrow", &PayloadUnmask::NarrowBlocks}};
  if (PayloadUnmask::WideBlocksAvailable())
    widths.emplace_back("wide", &PayloadUnmask::WideBlocks);
  constexpr Byte kUntouched = 0xA5;
  for (const auto& [name, steps] : widths) {
    for (unsigned k = 1; k <= PayloadUnmask::kLongestKey; ++k) {
      for (const unsigned n : {0u,  1u,  8u,  9u,  14u, 15u, 16u,  17u,  27u,  28u,  30u,
                               31u, 32u, 33u, 63u, 64u, 65u, 255u, 256u, 257u, 511u, 1021u}) {
        Bytes source(k + n + PayloadUnmask::kOverrun);
        for (std::size_t i = 0; i < source.size(); ++i)
          source[i] = static_cast<Byte>(i * 53 + k * 7 + n);
        const Bytes before = source;
        Bytes out(n + 2 * PayloadUnmask::kOverrun, kUntouched);
        steps(source.data(), k, n, out.data());
        for (unsigned i = 0; i < n; ++i) {
          const auto expected = static_cast<Byte>(source[k + i] ^ source[i % k] ^ ((n - i) & 0xFF));
          ASSERT_EQ(out[i], expected) << name << " k=" << k << " n=" << n << " i=" << i;
        }
        EXPECT_EQ(source, before) << name;
        for (std::size_t i = n + PayloadUnmask::kOverrun; i < out.size(); ++i)
          ASSERT_EQ(out[i], kUntouched) << name << " k=" << k << " n=" << n << " i=" << i;
      }
    }
  }
}

TEST(PacketEncryption, EncryptRefusesBadKeysAndLongPayloads) {
  EXPECT_THROW(PacketEncryption::Encrypt(Bytes{1}, Bytes{}), std::invalid_argument);
  EXPECT_THROW(PacketEncryption::Encrypt(Bytes{1}, Bytes(10, 1)), std::invalid_argument);
  // Body = key length byte + 2 key bytes + payload, at most 1,024 bytes.
  EXPECT_NO_THROW(PacketEncryption::Encrypt(Bytes(1021, 0), Bytes{1, 2}));
  EXPECT_THROW(PacketEncryption::Encrypt(Bytes(1022, 0), Bytes{1, 2}), std::invalid_argument);
}

}  // namespace
}  // namespace bloomlet::net

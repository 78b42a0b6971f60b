#include "net/crypto_context.h"

#include <gtest/gtest.h>

#include "net/bitwise.h"
#include "net/mersenne_twister_engine.h"
#include "test_peers.h"

namespace bloomlet::net {
namespace {

using testing::MakeMessage;
using testing::MersenneSender;

class CryptoContextTest : public ::testing::Test {
 protected:
  std::uint16_t FirstCode() const {
    MersenneTwisterEngine engine(keys.CODE_SEED);
    return static_cast<std::uint16_t>(engine.generate());
  }
  static int Word(const Bytes& bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

  const CipherKeys& keys = CipherKeys::Default();
};

TEST_F(CryptoContextTest, EncryptedFrameAnnouncesItsLength) {
  CryptoContext context(keys);
  const Bytes payload = MakeMessage(40);
  const Bytes frame = context.encrypt(payload);
  ASSERT_EQ(frame.size(), payload.size() + 9);
  EXPECT_EQ(Word(frame, 0) ^ FirstCode() ^ keys.LENGTH_MASK, 49);
  EXPECT_EQ(frame[0] ^ frame[1] ^ frame[2], CryptoContext::DYNAMIC_CODE_MECHANISM);
  EXPECT_EQ(Word(frame, 7) ^ FirstCode() ^ keys.LENGTH_CHECK_MASK, 40);
}

TEST_F(CryptoContextTest, The257thFrameUsesTheFirstCodeRotatedRight) {
  CryptoContext context(keys);
  const Bytes payload = MakeMessage(4);
  Bytes frame;
  for (int i = 0; i < 257; ++i)
    frame = context.encrypt(payload);
  const auto rotated =
      static_cast<std::uint16_t>(Bitwise::rotr(static_cast<std::int16_t>(FirstCode()), 1));
  EXPECT_EQ(Word(frame, 0) ^ rotated ^ keys.LENGTH_MASK, 13);
}

TEST_F(CryptoContextTest, PayloadsBelowTwoBytesAreRefused) {
  CryptoContext context(keys);
  EXPECT_EQ(context.encrypt(Bytes{1, 2}).size(), 11u);
  try {
    context.encrypt(Bytes{1});
    FAIL() << "no error";
  } catch (const CryptoError& error) {
    EXPECT_STREQ(error.what(), "Encryption payload must be at least 2 bytes. Payload size: 1");
  }
}

TEST_F(CryptoContextTest, DecryptsEveryFrameOfAPeerInStep) {
  MersenneSender sender(keys);
  CryptoContext context(keys);
  for (int i = 0; i < 600; ++i) {
    const Bytes payload =
        MakeMessage(2 + static_cast<std::size_t>(i % 70), static_cast<std::uint8_t>(i));
    const Bytes frame = sender.Frame(payload, i % 50 == 7);
    ASSERT_EQ(context.getPacketLength(frame), static_cast<std::int16_t>(frame.size())) << i;
    ASSERT_EQ(context.decrypt(frame), payload) << i;
  }
}

TEST_F(CryptoContextTest, FixedFramesSkipTheChecksumButAdvanceTheRing) {
  MersenneSender sender(keys);
  CryptoContext context(keys);
  const Bytes payload = MakeMessage(20, 9);
  Bytes fixed = sender.Frame(payload, true);
  EXPECT_TRUE(context.isFixedCode(fixed));
  fixed[4] ^= 0x55;  // the checksum word
  EXPECT_EQ(context.decrypt(fixed), payload);
  const Bytes next = sender.Frame(payload, false);
  EXPECT_FALSE(context.isFixedCode(next));
  EXPECT_EQ(context.decrypt(next), payload);
}

TEST_F(CryptoContextTest, AChecksumMismatchIsReported) {
  MersenneSender sender(keys);
  CryptoContext context(keys);
  Bytes frame = sender.Frame(MakeMessage(30, 3));
  frame[20] ^= 0x01;
  try {
    context.decrypt(frame);
    FAIL() << "no error";
  } catch (const CryptoError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Invalid packet checksum. Expected: ", 0), 0u)
        << error.what();
  }
}

TEST_F(CryptoContextTest, AnUnknownMechanismIsReported) {
  CryptoContext context(keys);
  const Bytes header = {0x12, 0x34, 0x12 ^ 0x34};
  EXPECT_THROW(context.isFixedCode(header), CryptoError);
  try {
    context.getPacketLength(header);
    FAIL() << "no error";
  } catch (const CryptoError& error) {
    EXPECT_STREQ(error.what(), "Code mechanism was invalid: 0");
  }
  EXPECT_THROW(context.decrypt(header), CryptoError);
}

TEST_F(CryptoContextTest, AFrameShorterThanItsHeaderIsRefused) {
  MersenneSender sender(keys);
  CryptoContext context(keys);
  Bytes frame = sender.Frame(MakeMessage(2));
  frame.resize(12);
  EXPECT_THROW(context.decrypt(frame), CryptoError);
  EXPECT_THROW(context.isFixedCode(Bytes{1, 2}), CryptoError);
}

}  // namespace
}  // namespace bloomlet::net

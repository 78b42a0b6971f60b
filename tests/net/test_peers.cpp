/*
 * Plays the server's side of the wire: it builds plain messages and wraps them in the frames a
 * receiving session expects. MakeCodec picks the wrapper for an encryption kind. The NULL, garden
 * and Q7K codecs keep nothing between frames, while MersenneSender carries a code ring, a position
 * and a running sum, so its frames must reach the receiver in the order they were made, with none
 * left out.
 */
#include "test_peers.h"

#include "net/bitwise.h"
#include "net/checksum_calculator.h"
#include "net/crypto_context.h"
#include "net/garden_cipher.h"
#include "net/mersenne_twister_engine.h"
#include "net/packet_encryption.h"
#include "net/server_ciphers.h"

namespace bloomlet::net::testing {
namespace {

// The message's own size word already serves as the frame length, so nothing is added.
class NullCodec final : public WireCodec {
 public:
  Bytes Frame(const Bytes& message) override { return message; }
};

class GardenCodec final : public WireCodec {
 public:
  explicit GardenCodec(const CipherKeys& keys) : keys_(keys) {}
  Bytes Frame(const Bytes& message) override { return EncryptGardenMessage(message, keys_); }

 private:
  CipherKeys keys_;
};

class Q7kCodec final : public WireCodec {
 public:
  Bytes Frame(const Bytes& payload) override {
    // The third key byte is the low byte of the payload size, so messages of different sizes can
    // go out under different keys; 300 bytes give 0x2C.
    const Bytes key = {0x11, 0x22, static_cast<Byte>(payload.size()), 0x44, 0x55};
    return PacketEncryption::Encrypt(payload, key);
  }
};

// The index must lie in 0 to 7, which the caller ensures with a mask or the constant 6.
ByteCipher EncryptingCipher(int index) {
  static constexpr ByteCipher kCiphers[8] = {
      &ServerCiphers::NONE,          &ServerCiphers::TWIDDLE,
      &ServerCiphers::REVERSE,       &ServerCiphers::ROTR,
      &ServerCiphers::ROTL,          &ServerCiphers::ROTL4,
      &ServerCiphers::SHIFTING_PLUS, &ServerCiphers::SHIFTING_MINUS_CODE,
  };
  return kCiphers[index];
}

// Low byte first; bits above the sixteenth are dropped, so 0x1234 goes out as 34 12.
void PutWord(Bytes& out, int value) {
  out.push_back(static_cast<Byte>(value));
  out.push_back(static_cast<Byte>(value >> 8));
}

}  // namespace

// The size must be at least 2, since the size word is written unconditionally. MakeMessage(4, 1)
// gives 4, 0, 45, 52.
Bytes MakeMessage(std::size_t size, std::uint8_t seed) {
  Bytes message(size);
  message[0] = static_cast<Byte>(size);
  message[1] = static_cast<Byte>(size >> 8);
  for (std::size_t i = 2; i < size; ++i)
    message[i] = static_cast<Byte>(seed * 31 + i * 7);
  return message;
}

std::unique_ptr<WireCodec> MakeCodec(EncryptionType kind, const CipherKeys& keys) {
  switch (kind) {
    case EncryptionType::NULL_:
      return std::make_unique<NullCodec>();
    case EncryptionType::GARDENCRYPT:
      return std::make_unique<GardenCodec>(keys);
    case EncryptionType::Q7KCRYPT:
      return std::make_unique<Q7kCodec>();
    case EncryptionType::MERSENNE:
      return std::make_unique<MersenneSender>(keys);
  }
  return nullptr;
}

MersenneSender::MersenneSender(const CipherKeys& keys) : keys_(keys) {
  MersenneTwisterEngine engine(keys.CODE_SEED);
  // Takes the low 16 bits of each output, so a test can predict code n by running an engine from
  // the same seed.
  for (std::int16_t& code : box_) {
    code = static_cast<std::int16_t>(static_cast<std::uint16_t>(engine.generate()));
  }
}

// The length counts the 13 header bytes, so a 10-byte payload gives 23. Codes are widened as
// unsigned, which keeps a negative one from setting the upper bits.
Bytes MersenneSender::Frame(const Bytes& payload, bool fixed) {
  const int code = fixed ? keys_.FIXED_CODE : static_cast<std::uint16_t>(box_[counter_]);
  const std::int16_t checksum = ChecksumCalculator::calculate(payload);
  // The sum takes in this frame before it is used below; fixed frames leave it unchanged.
  if (!fixed)
    sum_ = static_cast<std::int16_t>(sum_ + checksum);
  // The low three bits choose the cipher: a result of 0x1A gives 2, REVERSE. In the first dynamic
  // frame checksum and sum are equal and cancel out, so the code alone decides.
  const int cipher =
      fixed ? 6
            : (code ^ static_cast<std::uint16_t>(checksum) ^ static_cast<std::uint16_t>(sum_)) & 7;
  const int length = CryptoContext::kReceivedHeaderSize + static_cast<int>(payload.size());
  Bytes frame;
  PutWord(frame, code ^ length ^ keys_.LENGTH_MASK);
  frame.push_back(static_cast<Byte>(
      frame[0] ^ frame[1] ^
      (fixed ? CryptoContext::FIXED_CODE_MECHANISM : CryptoContext::DYNAMIC_CODE_MECHANISM)));
  frame.push_back(0);
  PutWord(frame, code ^ static_cast<std::uint16_t>(Bitwise::rotr(checksum, 1)));
  frame.push_back(0);
  PutWord(frame, code ^ static_cast<std::uint16_t>(Bitwise::rotl(sum_, 1)));
  frame.insert(frame.end(), 4, 0);
  const Bytes body = EncryptingCipher(cipher)(payload, static_cast<std::int16_t>(code));
  frame.insert(frame.end(), body.begin(), body.end());
  // The used slot is rotated for fixed frames too, so a slot yields a changed code when the ring
  // comes round after 256 frames.
  box_[counter_] = Bitwise::rotr(box_[counter_], 1);
  counter_ = (counter_ + 1) % 256;
  return frame;
}

// A space follows the last byte as well: 0f a0 is five digits and blanks plus one more blank.
std::string Hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const Byte b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
    text += ' ';
  }
  return text;
}

}  // namespace bloomlet::net::testing

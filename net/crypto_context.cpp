/*
 * Encrypts and decrypts session frames with a code that changes after each frame. The constructor
 * fills box from a seeded generator; encrypt and decrypt mask the header words with the current
 * code, derive the cipher number from the code and checksums, and finish with rotateCode. Because
 * box, counter and sum carry over between calls, frames must be handled in order. getPacketLength
 * belongs before decrypt of the same frame, as decrypt moves the code on.
 */
#include "net/crypto_context.h"

#include <string>

#include "net/bitwise.h"
#include "net/checksum_calculator.h"

namespace bloomlet::net {
namespace {

// Keeps the low 16 bits, so 40,000 becomes -25,536.
std::int16_t AsShort(int value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// Low byte first, the order WordAt reads: 0x1234 is written as 34 12.
void PutWord(Bytes& out, int value) {
  out.push_back(static_cast<Byte>(value));
  out.push_back(static_cast<Byte>(value >> 8));
}

int WordAt(std::span<const Byte> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

}  // namespace

CryptoContext::CryptoContext(const CipherKeys& keys)
    : FIXED_CODE(keys.FIXED_CODE),
      LENGTH_MASK(keys.LENGTH_MASK),
      LENGTH_CHECK_MASK(keys.LENGTH_CHECK_MASK),
      mersenneTwisterEngine(keys.CODE_SEED) {
  // Equal seeds give equal boxes, which lets both ends derive the same codes.
  for (std::int16_t& code : box) {
    code = AsShort(static_cast<int>(mersenneTwisterEngine.generate() & 0xFFFF));
  }
}

Bytes CryptoContext::encrypt(const Bytes& payload) {
  const std::lock_guard lock(thisLock);
  const auto n = static_cast<int>(payload.size());
  if (n < 2) {
    throw CryptoError("Encryption payload must be at least 2 bytes. Payload size: " +
                      std::to_string(n));
  }
  const int code = Bitwise::ShortToUnsignedInt(peekNextCode());
  const std::int16_t checksum = ChecksumCalculator::calculate(payload);

  Bytes frame;
  frame.reserve(payload.size() + kSentHeaderSize);
  PutWord(frame, code ^ (n + kSentHeaderSize) ^ LENGTH_MASK);
  // Chosen so that the first three bytes XOR to DYNAMIC_CODE_MECHANISM, the value isFixedCode
  // tests for.
  frame.push_back(static_cast<Byte>(frame[0] ^ frame[1] ^ DYNAMIC_CODE_MECHANISM));
  PutWord(frame, code ^ Bitwise::ShortToUnsignedInt(Bitwise::rotr(checksum, 1)));
  // sum runs on across frames, wrapping at 16 bits, and must include this checksum before it is
  // written and used to choose the cipher.
  sum = AsShort(sum + checksum);
  PutWord(frame, code ^ Bitwise::ShortToUnsignedInt(Bitwise::rotl(sum, 1)));
  PutWord(frame, code ^ n ^ LENGTH_CHECK_MASK);

  // Code 5 with checksum and sum both 3 gives 5, which selects ROTL4.
  const int cipher =
      (code ^ Bitwise::ShortToUnsignedInt(checksum) ^ Bitwise::ShortToUnsignedInt(sum)) & 7;
  const Bytes body = selectCipher(cipher, true)(payload, AsShort(code));
  frame.insert(frame.end(), body.begin(), body.end());
  rotateCode();
  return frame;
}

Bytes CryptoContext::decrypt(const Bytes& encryptedPacket) {
  const std::lock_guard lock(thisLock);
  const bool fixed = isFixedCode(encryptedPacket);
  if (encryptedPacket.size() < kReceivedHeaderSize) {
    throw CryptoError("Encrypted packet must be at least 13 bytes. Packet size: " +
                      std::to_string(encryptedPacket.size()));
  }
  const int code = Bitwise::ShortToUnsignedInt(getCode(fixed));
  const int b = WordAt(encryptedPacket, 4);
  const int c = WordAt(encryptedPacket, 7);
  // XOR with the same code and a left rotation undo the masking and right rotation done in
  // encrypt.
  const std::int16_t checksum = Bitwise::rotl(AsShort(code ^ b), 1);

  ByteCipher cipher = nullptr;
  // Fixed-code frames use cipher 6, leave sum alone and skip the checksum test, but still rotate
  // the code.
  if (fixed) {
    cipher = selectCipher(6, false);
  } else {
    const int d = code ^ c;
    sum = Bitwise::rotr(AsShort(d), 1);
    // d >> 1 differs from the rotated sum only in the top bit, which & 7 drops.
    cipher = selectCipher((code ^ Bitwise::ShortToUnsignedInt(checksum) ^ (d >> 1)) & 7, false);
  }
  const Bytes body(encryptedPacket.begin() + kReceivedHeaderSize, encryptedPacket.end());
  Bytes payload = cipher(body, AsShort(code));
  if (!fixed) {
    validateChecksum(checksum, payload);
  }
  // A failed checksum throws before this point, so the code stays where it was.
  rotateCode();
  return payload;
}

bool CryptoContext::isFixedCode(std::span<const Byte> header) const {
  if (header.size() < kLengthBytes) {
    throw CryptoError("Code mechanism needs 3 header bytes. Header size: " +
                      std::to_string(header.size()));
  }
  const int mechanism = header[0] ^ header[1] ^ header[2];
  if (mechanism == FIXED_CODE_MECHANISM) {
    return true;
  }
  if (mechanism == DYNAMIC_CODE_MECHANISM) {
    return false;
  }
  throw CryptoError("Code mechanism was invalid: " + std::to_string(mechanism));
}

std::int16_t CryptoContext::getPacketLength(std::span<const Byte> header) const {
  const bool fixed = isFixedCode(header);
  return AsShort(Bitwise::ShortToUnsignedInt(getCode(fixed)) ^ LENGTH_MASK ^ WordAt(header, 0));
}

// Called by encrypt and decrypt while they hold thisLock, so the lock must be one the same thread
// can take again.
void CryptoContext::rotateCode() {
  const std::lock_guard lock(thisLock);
  box[counter] = Bitwise::rotr(box[counter], 1);
  counter = (counter + 1) % static_cast<int>(box.size());
}

std::int16_t CryptoContext::getCode(bool fixedCodeMechanism) const {
  return fixedCodeMechanism ? AsShort(FIXED_CODE) : peekNextCode();
}

// Rotations and shifts swap with their opposites when decrypting. NONE, TWIDDLE, REVERSE and ROTL4
// serve both directions, so each has to undo itself.
ByteCipher CryptoContext::selectCipher(int cipher, bool encrypting) {
  switch (cipher) {
    case 0:
      return &ServerCiphers::NONE;
    case 1:
      return &ServerCiphers::TWIDDLE;
    case 2:
      return &ServerCiphers::REVERSE;
    case 3:
      return encrypting ? &ServerCiphers::ROTR : &ServerCiphers::ROTL;
    case 4:
      return encrypting ? &ServerCiphers::ROTL : &ServerCiphers::ROTR;
    case 5:
      return &ServerCiphers::ROTL4;
    case 6:
      return encrypting ? &ServerCiphers::SHIFTING_PLUS : &ServerCiphers::SHIFTING_MINUS;
    case 7:
      return encrypting ? &ServerCiphers::SHIFTING_MINUS_CODE : &ServerCiphers::SHIFTING_PLUS_CODE;
    default:
      throw CryptoError("CipherFunction needs to be 0-7. Result: " + std::to_string(cipher));
  }
}

// Runs on the decrypted bytes, so a wrong code or cipher normally shows up here as a mismatch.
void CryptoContext::validateChecksum(std::int16_t checksum, const Bytes& payload) {
  const std::int16_t actual = ChecksumCalculator::calculate(payload);
  if (actual != checksum) {
    throw CryptoError("Invalid packet checksum. Expected: " + std::to_string(checksum) +
                      " Actual: " + std::to_string(actual));
  }
}

}  // namespace bloomlet::net

#pragma once

#include <string>
#include <string_view>

namespace bloomlet::net {

// The sealed text envelope of the web services: H ":" K C S, where K is a
// random 6-digit hexadecimal key, H the text XORed with K in hexadecimal, C a
// 40-digit checksum of H ":" K mixed with the SHA-1 of K, and S a random
// switching digit 0 to 2 choosing the mix. For ASCII text.
class SecureEncryption {
 public:
  static constexpr const char* ErrorHandler = "Error";

  static std::string EncryptPacket(std::string_view rawText);
  // The plain text, or ErrorHandler for any envelope that does not check out.
  static std::string DecryptPacket(std::string_view encryptedText);

  // As EncryptPacket with a given switching digit and key (reproducible seals).
  static std::string EncryptPacket(std::string_view rawText, int switching,
                                   std::string_view encKey);

 private:
  static std::string XOREncryption(std::string_view inputText, std::string_view keyPhrase);
  static std::string XOREncryptionEx(std::string_view inputText, std::string_view keyPhrase);
  static std::string GenerateFullPacketCheckSum(std::string_view packet, int switching,
                                                std::string_view encKey);
  static std::string ToHexString(std::string_view str);
  static std::string RandomString(int length);
  static std::string SHA1_GetHashString(std::string_view inputString);
  static std::string_view GetPacket(std::string_view text);
  static std::string_view GetTail(std::string_view text);
  static std::string_view GetKey(std::string_view tail);
  static std::string_view GetChecksum(std::string_view tail);
  static int GetSwitching(std::string_view tail);
};

}  // namespace bloomlet::net

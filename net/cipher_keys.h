#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace bloomlet::net {

// A missing or malformed key file. The text names the file.
class CipherKeysError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Key material of the session ciphers, the same at both ends of a session: the
// tables of the garden cipher and the constants of the MERSENNE context. Read
// from a text file (format at the top of config/keys.txt), never compiled in.
struct CipherKeys {
  static constexpr const char* kEnvironmentVariable = "BLOOMLET_KEYS";
  static constexpr const char* kRelativePath = "config/keys.txt";

  // OpenKeyLengthCrypt table: row r holds bytes 2r and 2r + 1 of the file's LENGTH_KEY.
  std::array<std::array<Byte, 2>, 256> lengthKey{};
  // OpenKeyDataCrypt table.
  std::array<Byte, 256> dataKey{};
  std::uint16_t FIXED_CODE = 0;
  std::uint16_t LENGTH_MASK = 0;
  std::uint16_t LENGTH_CHECK_MASK = 0;
  std::uint32_t CODE_SEED = 0;

  // Throws CipherKeysError naming `path` when the file cannot be read or parsed.
  static CipherKeys LoadFromFile(const std::string& path);
  // Parses key file text; `name` is used in error messages.
  static CipherKeys Parse(std::string_view text, const std::string& name);

  // $BLOOMLET_KEYS if set; else <dir>/config/keys.txt for the first existing of
  // $BLOOMLET_SOURCE_DIR, the directory above the running executable's, and the
  // source tree the code was built from.
  static std::string DefaultPath();
  // The process-wide keys, loaded from DefaultPath() on the first call and
  // immutable afterwards. Call once at start so a bad file fails early; throws
  // CipherKeysError (and retries on the next call) when the file is bad.
  static const CipherKeys& Default();
};

}  // namespace bloomlet::net

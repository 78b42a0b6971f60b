#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/cipher_keys.h"
#include "net/open_key_data_crypt.h"

namespace bloomlet::net {

// A key set with its garden cipher tables in the widths a frame cut uses:
// length rows as words, body keys spread over a block. Built once per key set
// and shared by every cutter that deciphers with it.
struct GardenKeyTables {
  explicit GardenKeyTables(const CipherKeys& keys);

  const CipherKeys keys;
  std::array<std::uint32_t, 256> lengthKeyWords{};
  std::array<OpenKeyDataCrypt::Block, 256> dataKeyBlocks{};

  // The tables of `keys`: the same object for equal key sets while anyone
  // holds it. Any thread.
  static std::shared_ptr<const GardenKeyTables> For(const CipherKeys& keys);
};

}  // namespace bloomlet::net

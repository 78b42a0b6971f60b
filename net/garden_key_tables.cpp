#include "net/garden_key_tables.h"

#include <mutex>
#include <vector>

#include "net/open_key_length_crypt.h"

namespace bloomlet::net {
namespace {

bool SameKeys(const CipherKeys& a, const CipherKeys& b) {
  return a.lengthKey == b.lengthKey && a.dataKey == b.dataKey && a.FIXED_CODE == b.FIXED_CODE &&
         a.LENGTH_MASK == b.LENGTH_MASK && a.LENGTH_CHECK_MASK == b.LENGTH_CHECK_MASK &&
         a.CODE_SEED == b.CODE_SEED;
}

}  // namespace

GardenKeyTables::GardenKeyTables(const CipherKeys& source) : keys(source) {
  for (std::size_t r = 0; r < lengthKeyWords.size(); ++r) {
    lengthKeyWords[r] = OpenKeyLengthCrypt::RowWord(keys.lengthKey[r]);
    dataKeyBlocks[r] = OpenKeyDataCrypt::SpreadBlock(keys.dataKey[r]);
  }
}

std::shared_ptr<const GardenKeyTables> GardenKeyTables::For(const CipherKeys& keys) {
  static std::mutex mutex;
  static std::vector<std::weak_ptr<const GardenKeyTables>> made;
  const std::lock_guard lock(mutex);
  std::erase_if(made, [](const auto& tables) { return tables.expired(); });
  for (const auto& weak : made) {
    if (auto tables = weak.lock(); tables && SameKeys(tables->keys, keys)) {
      return tables;
    }
  }
  auto tables = std::make_shared<const GardenKeyTables>(keys);
  made.push_back(tables);
  return tables;
}

}  // namespace bloomlet::net

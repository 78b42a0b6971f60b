#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bloomlet::data {

// A map that keeps its entries in the order they were added and refuses a
// second entry under the same key.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class OrderedMap {
 public:
  using Entry = std::pair<Key, Value>;

  // Adds `value` under `key`; false (and no change) when the key is present.
  bool Add(Key key, Value value) {
    if (index_.count(key) != 0) {
      return false;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }
  const Value* Find(const Key& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const Key& key) const { return index_.count(key) != 0; }
  void Clear() {
    index_.clear();
    entries_.clear();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<Key, std::size_t, Hash> index_;
};

}  // namespace bloomlet::data

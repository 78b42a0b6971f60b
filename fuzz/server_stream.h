#pragma once

// Drives one connection of a running server with a fuzz input: the input is
// the client's stream of plain messages, each led by its size word.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "base/bytes.h"
#include "services/store/store.h"

namespace bloomlet::fuzzing {

// The messages of `data` by their size words; bytes that frame no whole
// message end up in `rest`.
std::vector<Bytes> CutMessages(const std::uint8_t* data, std::size_t size, Bytes& rest);

// Connects to 127.0.0.1:`port`, writes `stream`, closes its sending side and
// reads until the server closes (or a few seconds pass).
void Exchange(std::uint16_t port, const Bytes& stream);

// A store in a fresh temporary folder holding two married accounts, removed
// again at exit.
class FuzzWorld {
 public:
  static constexpr const char* kPassword = "correct horse";

  FuzzWorld();
  ~FuzzWorld();
  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;

  services::Store& store() { return *store_; }
  std::uint32_t alice() const { return alice_; }
  std::uint32_t bob() const { return bob_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<services::Store> store_;
  std::uint32_t alice_ = 0;
  std::uint32_t bob_ = 0;
};

}  // namespace bloomlet::fuzzing

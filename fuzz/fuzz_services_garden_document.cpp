// The stored garden document as the garden server reads it back. A document
// that reads is written again, and that writing must read back the same.
#include <cstdlib>
#include <string>

#include "services/store/garden_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bloomlet::services;
  std::string error;
  const auto state =
      GardenState::FromJson(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!state) {
    return 0;
  }
  const std::string written = state->ToJson();
  const auto again = GardenState::FromJson(written, &error);
  if (!again || again->ToJson() != written) {
    std::abort();
  }
  return 0;
}

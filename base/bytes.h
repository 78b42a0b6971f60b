#pragma once

#include <cstdint>
#include <vector>

namespace bloomlet {

using Byte = std::uint8_t;
// A byte array; empty stands for "none" where an operation may return nothing.
using Bytes = std::vector<Byte>;

}  // namespace bloomlet

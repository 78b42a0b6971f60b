#pragma once

#include <string>

namespace bloomlet::garden {

// A refusal text: the message's fixed prefix and the code in decimal.
inline std::string WithCode(const char* prefix, unsigned code) {
  return prefix + std::to_string(code);
}

}  // namespace bloomlet::garden

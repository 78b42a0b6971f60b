#include "services/web/relay_text.h"

#include "base/hex.h"

namespace bloomlet::services {

std::optional<RelayText> RelayText::Parse(std::string_view text, std::string* why) {
  const auto first = text.find('~');
  const auto second = first == std::string_view::npos ? first : text.find('~', first + 1);
  if (second == std::string_view::npos || text.find('~', second + 1) != std::string_view::npos) {
    *why = "the relay text is not request~type~session";
    return std::nullopt;
  }
  const std::string_view type = text.substr(first + 1, second - first - 1);
  if (type != "0" && type != "1") {
    *why = "unknown server type";
    return std::nullopt;
  }
  std::optional<Bytes> request = HexDecode(text.substr(0, first));
  if (!request) {
    *why = "the request is not hexadecimal";
    return std::nullopt;
  }
  return RelayText{type == "0" ? RelayTarget::kLoginServer : RelayTarget::kGameServer,
                   std::move(*request), std::string(text.substr(second + 1))};
}

}  // namespace bloomlet::services

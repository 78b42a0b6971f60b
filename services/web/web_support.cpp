#include "services/web/web_support.h"

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/log.h"
#include "net/secure_encryption.h"
#include "services/tcp/log_throttle.h"

namespace bloomlet::services {
namespace {

constexpr std::size_t kLoggedTextLimit = 200;
// Kinds of refusal line tracked apart; past it they share one throttle.
constexpr std::size_t kThrottledKinds = 256;
constexpr std::size_t kReasonKindLength = 40;

// One warning line per kind (service and page) per interval, from any thread.
void WarnThrottled(const std::string& kind, const std::string& line) {
  static std::mutex mutex;
  static std::unordered_map<std::string, LogThrottle> throttles;
  const std::lock_guard lock(mutex);
  auto found = throttles.find(kind);
  if (found == throttles.end()) {
    found =
        throttles.emplace(throttles.size() < kThrottledKinds ? kind : std::string(), LogThrottle())
            .first;
  }
  found->second.Warn(line);
}

}  // namespace

std::optional<std::string> WebSupport::Parameter(const httplib::Request& request, const char* name,
                                                 std::size_t maxLength, std::string* why) {
  // A repeated name is refused rather than resolved to one of its values. `why` is written only on
  // failure and must not be null.
  const std::size_t count = request.get_param_value_count(name);
  if (count != 1) {
    *why = count == 0 ? std::string("no '") + name + "' value"
                      : std::string("more than one '") + name + "' value";
    return std::nullopt;
  }
  std::string value = request.get_param_value(name);
  if (value.size() > maxLength) {
    *why = std::string("the '") + name + "' value is too long";
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> WebSupport::OpenParameter(const httplib::Request& request,
                                                     const char* name, std::string* why) {
  const auto sealed = Parameter(request, name, kMaxSealedValue, why);
  if (!sealed) {
    return std::nullopt;
  }
  std::string opened = net::SecureEncryption::DecryptPacket(*sealed);
  // DecryptPacket reports failure through its return value, so ErrorHandler must be caught here
  // before a caller could take it for content.
  if (opened == net::SecureEncryption::ErrorHandler) {
    *why = std::string("the '") + name + "' value does not open";
    return std::nullopt;
  }
  return opened;
}

std::string WebSupport::Seal(const nlohmann::json& record) {
  // Indent -1 keeps the JSON on one line; the last argument turns on the ASCII escaping. dump
  // throws on strings that are not valid UTF-8.
  return net::SecureEncryption::EncryptPacket(record.dump(-1, ' ', true));
}

void WebSupport::ReplySealed(httplib::Response& response, int status,
                             const nlohmann::json& record) {
  response.status = status;
  response.set_header("Cache-Control", "no-store");
  response.set_content(Seal(record), "text/plain");
}

void WebSupport::ReplyHtml(httplib::Response& response, int status, const std::string& html) {
  response.status = status;
  response.set_header("Cache-Control", "no-store");
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_content(html, "text/html; charset=utf-8");
}

std::string WebSupport::Page(std::string_view title, std::string_view body) {
  std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
  // Only the title is escaped here; `body` is copied in verbatim.
  page += HtmlEscape(title);
  page += "</title></head><body>";
  page += body;
  page += "</body></html>";
  return page;
}

std::string WebSupport::HtmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // One pass over the input, so the ampersand of an entity just written is not escaped again. Both
  // quote kinds are covered, which lets the result stand in a quoted attribute.
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

void WebSupport::LogRefusal(std::string_view service, const httplib::Request& request,
                            std::string_view reason) {
  const std::string page = "[" + std::string(service) + "] refused " + LogText(request.path);
  const std::string why = LogText(reason);
  // The kind: the page and the reason without its numbers.
  std::string kind = page + ": ";
  for (const char c : std::string_view(why).substr(0, kReasonKindLength)) {
    kind.push_back(c >= '0' && c <= '9' ? '#' : c);
  }
  WarnThrottled(kind, page + " from " + LogText(request.remote_addr) + ": " + why);
}

std::string WebSupport::LogText(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : text.substr(0, kLoggedTextLimit)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      escaped += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      escaped.push_back(c);
    } else {
      escaped += "\\x";
      escaped.push_back(kDigits[byte >> 4]);
      escaped.push_back(kDigits[byte & 0xF]);
    }
  }
  if (text.size() > kLoggedTextLimit) {
    escaped += "...";
  }
  return escaped;
}

bool WebSupport::IsDecimal(std::string_view text, std::size_t maxDigits) {
  // Empty text fails, as do signs and spaces: with maxDigits 3, 007 passes while -5 and 1234 do
  // not.
  return !text.empty() && text.size() <= maxDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace bloomlet::services

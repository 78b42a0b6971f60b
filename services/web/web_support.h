#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace bloomlet::services {

// Shared pieces of the web services' handlers.
struct WebSupport {
  // Longest sealed query value taken (an envelope is about twice its text).
  static constexpr std::size_t kMaxSealedValue = 6000;

  // The query or form value `name`, when it is present once and at most
  // `maxLength` bytes long. `why` says what was wrong.
  static std::optional<std::string> Parameter(const httplib::Request& request, const char* name,
                                              std::size_t maxLength, std::string* why);
  // The value `name` opened from its sealed envelope.
  static std::optional<std::string> OpenParameter(const httplib::Request& request, const char* name,
                                                  std::string* why);

  // The envelope around `record`, written as JSON with every character
  // beyond ASCII escaped.
  static std::string Seal(const nlohmann::json& record);
  // Seals `record` as the body.
  static void ReplySealed(httplib::Response& response, int status, const nlohmann::json& record);
  static void ReplyHtml(httplib::Response& response, int status, const std::string& html);
  // A minimal page around `body` (already escaped HTML).
  static std::string Page(std::string_view title, std::string_view body);
  static std::string HtmlEscape(std::string_view text);

  // "[<service>] refused <path> from <address>: <reason>". Never the query.
  // At most one line per service and page per 10 s, the next saying how many
  // were held back; outside text is escaped (LogText).
  static void LogRefusal(std::string_view service, const httplib::Request& request,
                         std::string_view reason);

  // `text` fit for a log line: printable ASCII kept, a backslash doubled,
  // every other byte as \xNN, cut after 200 bytes.
  static std::string LogText(std::string_view text);

  static bool IsDecimal(std::string_view text, std::size_t maxDigits);
};

}  // namespace bloomlet::services

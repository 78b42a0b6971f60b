#pragma once

#include <memory>
#include <string>

#include "services/program/client_config_file.h"

namespace httplib {
class SSLClient;
}

namespace bloomlet::services::testing {

struct WebReply {
  int status = 0;  // 0: no answer (connection or TLS failure)
  std::string body;
  std::string location;  // Location header of a redirect
  // The body opened from its envelope ("Error" when it does not open).
  std::string Opened() const;
};

// An HTTPS client that trusts only the services' certificate file.
class WebTestClient {
 public:
  WebTestClient(const ServiceAddress& address, const std::string& caFile);
  ~WebTestClient();

  WebReply Get(const std::string& pathAndQuery);
  WebReply PostForm(const std::string& pathAndQuery, const std::string& formBody);

  static std::string Seal(const std::string& text);
  static std::string UrlEncode(const std::string& text);
  // The text of an HTML page with its tags removed.
  static std::string PageText(const std::string& html);

 private:
  std::unique_ptr<httplib::SSLClient> client_;
};

}  // namespace bloomlet::services::testing

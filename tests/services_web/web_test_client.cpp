/*
 * Gives tests plain replies from an HTTPS server: Get and PostForm pass their result through
 * ToReply, which copies status, body and Location. Neither seals nor opens anything; a test calls
 * Seal and UrlEncode on what it sends and WebReply::Opened on what comes back.
 */
#include "web_test_client.h"

#include <httplib.h>

#include <regex>

#include "net/secure_encryption.h"

namespace bloomlet::services::testing {
namespace {

WebReply ToReply(const httplib::Result& result) {
  WebReply reply;
  // Without an answer there is no response to read, so the defaults stand: status 0 and empty
  // strings.
  if (!result) {
    return reply;
  }
  reply.status = result->status;
  reply.body = result->body;
  reply.location = result->get_header_value("Location");
  return reply;
}

}  // namespace

std::string WebReply::Opened() const {
  return net::SecureEncryption::DecryptPacket(body);
}

WebTestClient::WebTestClient(const ServiceAddress& address, const std::string& caFile)
    : client_(std::make_unique<httplib::SSLClient>(address.host, address.port)) {
  client_->set_ca_cert_path(caFile.c_str());
  client_->enable_server_certificate_verification(true);
  client_->set_follow_location(false);
  client_->set_connection_timeout(5, 0);
  client_->set_read_timeout(10, 0);
}

WebTestClient::~WebTestClient() = default;

WebReply WebTestClient::Get(const std::string& pathAndQuery) {
  return ToReply(client_->Get(pathAndQuery.c_str()));
}

WebReply WebTestClient::PostForm(const std::string& pathAndQuery, const std::string& formBody) {
  return ToReply(
      client_->Post(pathAndQuery.c_str(), formBody, "application/x-www-form-urlencoded"));
}

std::string WebTestClient::Seal(const std::string& text) {
  return net::SecureEncryption::EncryptPacket(text);
}

std::string WebTestClient::UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // The unsigned type keeps bytes above 0x7F from turning negative, which isalnum and the kHex
  // index need. A space (0x20) becomes "%20".
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[c >> 4]);
      encoded.push_back(kHex[c & 0x0F]);
    }
  }
  return encoded;
}

std::string WebTestClient::PageText(const std::string& html) {
  // The match stops at the first '>', so "<b>Hi</b>" gives "Hi"; entities stay as written.
  return std::regex_replace(html, std::regex("<[^>]*>"), "");
}

}  // namespace bloomlet::services::testing

#pragma once

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace bloomlet::engine::testing {

// A fresh self-signed certificate (EC P-256) for 127.0.0.1 and localhost,
// or for the names in `subjectAltNames` ("DNS:a.test,IP:10.0.0.1").
class TestCertificate {
 public:
  explicit TestCertificate(const std::string& commonName,
                           const std::string& subjectAltNames = "DNS:localhost,IP:127.0.0.1");
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* certificate() const { return certificate_; }
  EVP_PKEY* key() const { return key_; }
  const std::string& pem() const { return pem_; }

 private:
  EVP_PKEY* key_ = nullptr;
  X509* certificate_ = nullptr;
  std::string pem_;
};

// An HTTPS server on a free loopback port. Add routes through server(), then
// Start(). Handlers that call Hold() do not answer before the server goes.
class TestHttpsServer {
 public:
  explicit TestHttpsServer(const TestCertificate& certificate);
  ~TestHttpsServer();

  httplib::SSLServer& server() { return server_; }
  void Start();
  std::string Url(std::string_view path) const;

  void Hold();

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool releasing_ = false;
};

// A loopback port nobody listens on.
int UnusedPort();

}  // namespace bloomlet::engine::testing

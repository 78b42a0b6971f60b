/*
 * Provides throwaway TLS identities and a loopback HTTPS server for tests. A TestCertificate makes
 * a key, signs its own certificate and keeps the PEM text that clients need to trust it. A
 * TestHttpsServer takes that pair, gets its routes, and serves from its own thread after Start().
 * Handlers parked in Hold() are let go by the destructor, which must happen before the thread can
 * be joined.
 */
#include "test_https_server.h"

#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bloomlet::engine::testing {

namespace {

void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is passed as both issuer and subject because it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* const extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (extension == nullptr) {
    throw std::runtime_error("test certificate: bad extension " + value);
  }
  // X509_add_ext stores a copy, so the local extension still has to be freed.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

}  // namespace

// Fills in every field and extension before signing, because the signature covers them and a later
// change would invalidate it.
TestCertificate::TestCertificate(const std::string& commonName,
                                 const std::string& subjectAltNames) {
  key_ = EVP_EC_gen("P-256");
  certificate_ = X509_new();
  if (key_ == nullptr || certificate_ == nullptr) {
    throw std::runtime_error("test certificate: out of memory");
  }
  // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(certificate_, 2);
  unsigned char serial[8];
  RAND_bytes(serial, sizeof serial);
  BIGNUM* const number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate_));
  BN_free(number);
  // Starting an hour in the past keeps the certificate valid despite small clock differences.
  X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
  X509_set_pubkey(certificate_, key_);
  X509_NAME* const name = X509_get_subject_name(certificate_);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  X509_set_issuer_name(certificate_, name);
  AddExtension(certificate_, NID_subject_alt_name, subjectAltNames);
  // Marks the certificate as a CA, so that it can serve as its own trust anchor in a CA file.
  AddExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
  if (X509_sign(certificate_, key_, EVP_sha256()) == 0) {
    throw std::runtime_error("test certificate: signing failed");
  }
  BIO* const bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, certificate_);
  char* data = nullptr;
  // The pointer leads into the BIO's own buffer, so the text must be copied before BIO_free.
  const long length = BIO_get_mem_data(bio, &data);
  pem_.assign(data, static_cast<std::size_t>(length));
  BIO_free(bio);
}

TestCertificate::~TestCertificate() {
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

TestHttpsServer::TestHttpsServer(const TestCertificate& certificate)
    : server_(certificate.certificate(), certificate.key()) {
  if (!server_.is_valid()) {
    throw std::runtime_error("test server: TLS setup failed");
  }
  // Keeps idle connections short, since they would otherwise hold up the shutdown.
  server_.set_keep_alive_timeout(1);
}

// Handlers blocked in Hold() are released first; stopping and joining would otherwise wait for
// them.
TestHttpsServer::~TestHttpsServer() {
  {
    // Setting the flag under the lock keeps a handler from missing the wake-up between its check
    // and its wait.
    const std::lock_guard lock(mutex_);
    releasing_ = true;
  }
  released_.notify_all();
  // A server that was never started has no thread to stop.
  if (thread_.joinable()) {
    // stop() only works once the accept loop runs.
    while (!server_.is_running()) {
      std::this_thread::yield();
    }
    server_.stop();
    thread_.join();
  }
}

void TestHttpsServer::Start() {
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    throw std::runtime_error("test server: cannot bind");
  }
  // The socket listens already; requests queue until the loop accepts them.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

std::string TestHttpsServer::Url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Returns at once if the release has already begun, and after 30 seconds at the latest.
void TestHttpsServer::Hold() {
  std::unique_lock lock(mutex_);
  released_.wait_for(lock, std::chrono::seconds(30), [this] { return releasing_; });
}

// Binds to port 0 so that the system picks a free port, reads the number back and closes the
// socket without ever listening on it.
int UnusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot find a free port");
  }
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace bloomlet::engine::testing

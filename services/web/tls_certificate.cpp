#include "services/web/tls_certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "base/log.h"
#include "services/files/atomic_file.h"

namespace bloomlet::services {
namespace {

constexpr const char* kCertificateName = "tls_certificate.pem";
constexpr const char* kPrivateKeyName = "tls_private_key.pem";
constexpr long kValidDays = 3650;
constexpr long kRenewDays = 30;

struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using FilePtr = std::unique_ptr<std::FILE, FileClose>;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("TLS: " + what);
}

bool IsIpAddress(const std::string& host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ':';
  });
}

X509Ptr ReadCertificate(const std::filesystem::path& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    return nullptr;
  }
  return X509Ptr(PEM_read_X509(file.get(), nullptr, nullptr, nullptr));
}

KeyPtr ReadPrivateKey(const std::filesystem::path& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    return nullptr;
  }
  return KeyPtr(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
}

bool Covers(X509* certificate, const std::string& host) {
  if (IsIpAddress(host)) {
    return X509_check_ip_asc(certificate, host.c_str(), 0) == 1;
  }
  return X509_check_host(certificate, host.data(), host.size(), 0, nullptr) == 1;
}

bool IsUsable(const TlsCertificate& files, const std::vector<std::string>& hosts) {
  const X509Ptr certificate = ReadCertificate(files.certificateFile);
  const KeyPtr key = ReadPrivateKey(files.privateKeyFile);
  if (!certificate || !key || X509_check_private_key(certificate.get(), key.get()) != 1) {
    return false;
  }
  const time_t renewAt = time(nullptr) + kRenewDays * 86400;
  if (X509_cmp_time(X509_get0_notAfter(certificate.get()), const_cast<time_t*>(&renewAt)) <= 0) {
    return false;
  }
  return std::all_of(hosts.begin(), hosts.end(),
                     [&](const std::string& host) { return Covers(certificate.get(), host); });
}

void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
    X509_EXTENSION_free(extension);
    Fail("cannot add certificate extension " + value);
  }
  X509_EXTENSION_free(extension);
}

X509Ptr MakeCertificate(EVP_PKEY* key, const std::vector<std::string>& hosts) {
  X509Ptr certificate(X509_new());
  if (!certificate) {
    Fail("out of memory");
  }
  X509_set_version(certificate.get(), X509_VERSION_3);
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) {
    Fail("the random source failed");
  }
  serial[0] &= 0x7F;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  ASN1_INTEGER* asn1Serial = BN_to_ASN1_INTEGER(number, nullptr);
  X509_set_serialNumber(certificate.get(), asn1Serial);
  ASN1_INTEGER_free(asn1Serial);
  BN_free(number);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidDays * 86400);
  X509_set_pubkey(certificate.get(), key);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Bloomlet services"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Bloomlet local services"), -1,
                             -1, 0);
  X509_set_issuer_name(certificate.get(), name);

  std::string alternativeNames;
  for (const std::string& host : hosts) {
    alternativeNames += (alternativeNames.empty() ? "" : ",");
    alternativeNames += (IsIpAddress(host) ? "IP:" : "DNS:") + host;
  }
  AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
  AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
  AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
  AddExtension(certificate.get(), NID_subject_alt_name, alternativeNames);
  if (X509_sign(certificate.get(), key, EVP_sha256()) == 0) {
    Fail("cannot sign the certificate");
  }
  return certificate;
}

template <typename Writer>
std::string ToPem(Writer write) {
  BIO* bio = BIO_new(BIO_s_mem());
  if (bio == nullptr || write(bio) != 1) {
    BIO_free(bio);
    Fail("cannot encode PEM");
  }
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return text;
}

}  // namespace

TlsCertificate TlsCertificate::Ensure(const std::filesystem::path& directory,
                                      const std::vector<std::string>& hosts) {
  std::vector<std::string> covered = {"127.0.0.1", "localhost"};
  for (const std::string& host : hosts) {
    if (std::find(covered.begin(), covered.end(), host) == covered.end()) {
      covered.push_back(host);
    }
  }
  TlsCertificate files{directory / kCertificateName, directory / kPrivateKeyName};
  if (IsUsable(files, covered)) {
    return files;
  }

  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) {
    Fail("cannot generate a key");
  }
  const X509Ptr certificate = MakeCertificate(key.get(), covered);
  std::string keyPem = ToPem([&](BIO* bio) {
    return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  const std::string certificatePem =
      ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); });
  WriteFileAtomically(files.privateKeyFile, keyPem, 0600);
  OPENSSL_cleanse(keyPem.data(), keyPem.size());
  WriteFileAtomically(files.certificateFile, certificatePem, 0644);
  Log::Info("[Services] made a new TLS certificate " + files.certificateFile.string());
  return files;
}

}  // namespace bloomlet::services

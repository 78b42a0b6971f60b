#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bloomlet::services {

// The web services' self-signed certificate: an EC P-256 key and an X.509
// certificate whose subject alternative names cover 127.0.0.1, localhost and
// the configured hosts. The certificate file doubles as the CA file clients
// trust.
struct TlsCertificate {
  std::filesystem::path certificateFile;  // PEM, mode 0644
  std::filesystem::path privateKeyFile;   // PEM, mode 0600

  // Keeps the pair in `directory` when it is valid for 30 more days, matches
  // and covers every host; otherwise makes a new pair (written to temporary
  // files, synced and renamed into place). Throws std::runtime_error.
  static TlsCertificate Ensure(const std::filesystem::path& directory,
                               const std::vector<std::string>& hosts);
};

}  // namespace bloomlet::services

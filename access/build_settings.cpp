#include "access/build_settings.h"

namespace bloomlet::access {

ClientConfig BuildSettings::Of(const engine::Scene& scene) {
  const BuildSettings* settings = Instance(scene);
  return settings != nullptr ? settings->config : ClientConfig{};
}

engine::HttpClientSettings BuildSettings::HttpSettingsOf(const engine::Scene& scene) {
  engine::HttpClientSettings settings;
  settings.extraCaFile = Of(scene).caFile;
  return settings;
}

}  // namespace bloomlet::access

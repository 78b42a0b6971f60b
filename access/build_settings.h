#pragma once

#include "access/client_config.h"
#include "access/client_version.h"
#include "engine/http_client.h"
#include "engine/singleton.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::access {

// Per-scene holder of the web hosts and the trusted certificate authority.
// The app sets `config` before the first frame; a scene without one uses the
// defaults of ClientConfig.
class BuildSettings : public engine::Singleton<BuildSettings> {
 public:
  ClientConfig config;

  // The holder's config, or the defaults when the scene has none.
  static ClientConfig Of(const engine::Scene& scene);
  // HTTP settings that trust the configured certificate authority.
  static engine::HttpClientSettings HttpSettingsOf(const engine::Scene& scene);
};

}  // namespace bloomlet::access

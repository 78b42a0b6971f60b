#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::secret_garden {

// A good that mixing uses or makes, as the catalogues name and picture it.
struct SecretMixGood {
  std::string name;
  std::string fileName;
  // "Sprites/SG Accessories/" or "Sprites/Managements/".
  std::string folder;

  std::string PicturePath() const { return folder + fileName; }
};

// The secret accessories catalogue (herbs, essences and other materials).
std::optional<SecretMixGood> FindMixMaterial(const engine::Scene& scene, std::uint32_t sn);
// The management catalogue (potions and boosters).
std::optional<SecretMixGood> FindMixManagement(const engine::Scene& scene, std::uint32_t sn);
// A material, else a management good.
std::optional<SecretMixGood> FindMixGood(const engine::Scene& scene, std::uint32_t sn);

}  // namespace bloomlet::secret_garden

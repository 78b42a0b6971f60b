/*
 * Looks up a good's name and picture by SN in two catalogues and returns both in one form, so that
 * callers need not know which catalogue held it.
 */
#include "secret_garden/secret_mix_good.h"

#include "data/components/accessories_data.h"
#include "data/components/management_data.h"
#include "engine/scene.h"

namespace bloomlet::secret_garden {

std::optional<SecretMixGood> FindMixMaterial(const engine::Scene& scene, std::uint32_t sn) {
  const auto* accessories = data::AccessoriesData::Instance(scene);
  const auto* entry =
      accessories != nullptr ? accessories->GetAccessoriesCSVData(static_cast<int>(sn)) : nullptr;
  // A missing catalogue and an unknown SN end alike, with an empty result that callers have to
  // check.
  if (entry == nullptr) {
    return std::nullopt;
  }
  return SecretMixGood{entry->name, entry->fileName, "Sprites/SG Accessories/"};
}

std::optional<SecretMixGood> FindMixManagement(const engine::Scene& scene, std::uint32_t sn) {
  const auto* managements = data::ManagementData::Instance(scene);
  const auto* entry =
      managements != nullptr ? managements->GetManagementCSVData(static_cast<int>(sn)) : nullptr;
  if (entry == nullptr) {
    return std::nullopt;
  }
  return SecretMixGood{entry->name, entry->fileName, "Sprites/Managements/"};
}

std::optional<SecretMixGood> FindMixGood(const engine::Scene& scene, std::uint32_t sn) {
  // The order matters: an SN present in both catalogues comes back as the material, with the
  // accessories picture folder.
  if (auto material = FindMixMaterial(scene, sn)) {
    return material;
  }
  return FindMixManagement(scene, sn);
}

}  // namespace bloomlet::secret_garden

#pragma once

namespace bloomlet::shell {

enum class GardenMode { Garden = 0, SecretGarden = 1 };

}  // namespace bloomlet::shell

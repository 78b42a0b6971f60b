#pragma once

// The choice the cauldron opens: mixing or auto mixing. Node names:
//
//   Canvas/Secret Selection Manager     SecretSelectionManager
//   Canvas/SecretSelectionPanel         BtnOpenMixing, BtnOpenAutoMixing, BtnSelectionClose

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::secret_garden {
class SecretSelectionManager;
}

namespace bloomlet::scene {

secret_garden::SecretSelectionManager& BuildMixSelectionPanel(engine::Node& canvas);

}  // namespace bloomlet::scene

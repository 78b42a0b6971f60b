#pragma once

// The garden field in a scene: both grids laid out from their layout files,
// the bug lanes, the plant and accessory managers with their templates, the
// action manager and the plant master animation.

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::field {

class AccessoriesManager;
class ActionManager;
class CoupleGardenGridManager;
class PlantManager;
class PlantMasterAnimator;
class SecretGardenGridManager;

struct FieldParts {
  CoupleGardenGridManager* coupleGrid = nullptr;
  SecretGardenGridManager* secretGrid = nullptr;
  PlantManager* plants = nullptr;
  AccessoriesManager* accessories = nullptr;
  ActionManager* actions = nullptr;
  PlantMasterAnimator* plantMaster = nullptr;
};

// Builds the field under `parent`. A "Bug Manager" node for the bug lanes
// is made under `parent` when the scene has none.
FieldParts BuildField(engine::Node& parent);

}  // namespace bloomlet::field

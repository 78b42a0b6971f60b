/*
 * Builds the whole field under one parent node. BuildGrid makes a grid node and its manager for
 * each garden; BuildField then adds the master animator, the managers with their templates and, at
 * the end, the drops. Order matters at the start, where the lanes node must exist before the grid
 * that uses it. The returned pointers refer to components that live on scene nodes.
 */
#include "field/field_builder.h"

#include "engine/animator.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "field/accessories_manager.h"
#include "field/action_manager.h"
#include "field/drop_builder.h"
#include "field/field_templates.h"
#include "field/garden_grid.h"
#include "field/garden_grid_manager.h"
#include "field/master_animator.h"
#include "field/plant_manager.h"
#include "field/worm_location.h"

namespace bloomlet::field {

namespace {

// The tile sprites and the lanes flag are set before BuildGrids, which lays out the tiles from
// them. The manager is added last, so it joins a node whose grid is already complete.
template <typename GridManager>
GridManager& BuildGrid(engine::Node& parent, const char* name, const char* layout,
                       const char* tiles, bool lanes, engine::Vec3 position) {
  engine::Scene& scene = parent.scene();
  engine::Node& node = scene.CreateNode(name, &parent);
  node.SetLocalPosition(position);
  auto& grid = node.AddComponent<GardenGrid>();
  grid.LoadTileSprites(tiles);
  grid.buildBugLanes = lanes;
  grid.BuildGrids(layout);
  return node.AddComponent<GridManager>();
}

}  // namespace

FieldParts BuildField(engine::Node& parent) {
  engine::Scene& scene = parent.scene();
  FieldParts parts;
  // Made before the couple grid, the one grid built with its bug lanes on.
  if (scene.Find("Bug Manager") == nullptr) {
    scene.CreateNode("Bug Manager", &parent).AddComponent<WormLanes>();
  }
  parts.coupleGrid = &BuildGrid<CoupleGardenGridManager>(
      parent, "Couple Garden Grid", GardenGrid::kCoupleLayoutPath, "tile", true, {-7.7F, 5.4F, 0});
  // The secret grid's highlight marks opened tiles, and closed ones while a
  // plot deed is in hand, so it has pictures of its own.
  parts.secretGrid = &BuildGrid<SecretGardenGridManager>(parent, "Secret Garden Grid",
                                                         GardenGrid::kSecretLayoutPath, "sg_tile",
                                                         false, {8.2F, 2.9F, 0});

  engine::Node& master = scene.CreateNode("Plant Master Animator", &parent);
  master.AddComponent<engine::Animator>(
      scene.resources().LoadAnimationSet("Animations/Example/Pulse"));
  parts.plantMaster = &master.AddComponent<PlantMasterAnimator>();

  auto& plants = scene.CreateNode("Plant Manager", &parent).AddComponent<PlantManager>();
  plants.plantTemplate = MakePlantTemplate(scene.resources());
  parts.plants = &plants;
  auto& accessories =
      scene.CreateNode("Accessories Manager", &parent).AddComponent<AccessoriesManager>();
  accessories.accessoryTemplate = MakeAccessoryTemplate();
  parts.accessories = &accessories;
  parts.actions = &scene.CreateNode("Action Manager", &parent).AddComponent<ActionManager>();
  // Finds the "Bug Manager" node ensured above and adds to it. The returned parts are not kept, so
  // FieldParts gives no access to the drops.
  BuildDrops(parent);
  return parts;
}

}  // namespace bloomlet::field

/*
 * Answers questions about the garden's current state by looking up the owner in the scene on every
 * call. Nothing is cached, so an answer follows owners that come and go. Callers get a usable
 * default when an owner is absent, except for the grid lookups, which can return null.
 */
#include "field/field_context.h"

#include "engine/scene.h"
#include "field/action_manager.h"
#include "field/field_links.h"
#include "field/garden_grid_manager.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::field {

GardenMode CurrentGardenMode(engine::Scene& scene) {
  const IGardenView* view = FindLink<IGardenView>(scene);
  return view != nullptr ? view->gardenMode() : GardenMode::Garden;
}

std::int32_t GardenPageOnScreen(engine::Scene& scene) {
  const IGardenView* view = FindLink<IGardenView>(scene);
  return view != nullptr ? view->iGardenPage() : 0;
}

bool IsGardenUIOpen(engine::Scene& scene) {
  const IGardenView* view = FindLink<IGardenView>(scene);
  return view != nullptr && view->IsGardenUI();
}

// Without a view only page 0 counts as on screen, in step with GardenPageOnScreen. AddCoupon
// therefore still accepts page 0 coupons in such a scene and drops those of other pages.
bool IsPageOnScreen(engine::Scene& scene, std::int32_t page) {
  const IGardenView* view = FindLink<IGardenView>(scene);
  return view != nullptr ? view->IsGardenSamePage(page) : page == 0;
}

std::uint8_t GardenExpandLevel(engine::Scene& scene) {
  const auto* garden = garden::GardenServerManager::Instance(scene);
  return garden != nullptr ? garden->gardenInfo.byExpandLevel : 0;
}

ActionState CurrentAction(engine::Scene& scene) {
  const ActionManager* actions = ActionManager::Instance(scene);
  return actions != nullptr ? actions->actionState : ActionState::Null;
}

GardenGridManager* CoupleGrid(engine::Scene& scene) {
  return CoupleGardenGridManager::Instance(scene);
}

GardenGridManager* SecretGrid(engine::Scene& scene) {
  return SecretGardenGridManager::Instance(scene);
}

// There is no fallback between grids: in secret garden mode a missing secret grid gives null, even
// when the couple grid exists.
GardenGridManager* ActiveGrid(engine::Scene& scene) {
  return CurrentGardenMode(scene) == GardenMode::SecretGarden ? SecretGrid(scene)
                                                              : CoupleGrid(scene);
}

}  // namespace bloomlet::field

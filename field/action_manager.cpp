/*
 * Runs the action chosen in the garden, from opening its bubble to closing it again.
 * SetActionState starts ActionRoutine, which plays the opening, sets isAction and actionState and
 * then lets PrepareField switch tiles, harvesting and one-touch care; ResetActionState2 undoes
 * this and starts the closing. Opening, closing and one-touch are routines of this object, so
 * StopAllRoutines in either method ends whatever the previous action left running. Apart from
 * that, Update drags transplantObj after the pointer and puts it back on release.
 */
#include "field/action_manager.h"

#include <algorithm>

#include "access/i_menu_manager.h"
#include "base/log.h"
#include "engine/animator.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "field/accessories_manager.h"
#include "field/action_controller.h"
#include "field/field_context.h"
#include "field/field_sound.h"
#include "field/field_switches.h"
#include "field/garden_grid_manager.h"
#include "field/plant.h"
#include "field/plant_manager.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_requests.h"
#include "ui/i_secret_plant.h"
#include "ui/secret_field_switches.h"

namespace bloomlet::field {

namespace {

using garden::IGardenRequests;

// Accepts a null grid, so callers need not check whether that garden is present.
void SetTiles(GardenGridManager* grid, bool on) {
  if (grid != nullptr) {
    grid->SetDefaultTileActive(on);
  }
}

// The objects on the grid's tiles now, held so that one destroyed meanwhile
// reads as gone.
std::vector<engine::Ref<engine::Node>> TileObjects(const GardenGridManager* grid) {
  std::vector<engine::Ref<engine::Node>> objects;
  if (grid != nullptr) {
    for (engine::Node* object : grid->GetAllTileObject()) {
      objects.emplace_back(object);
    }
  }
  return objects;
}

// The care request of one-touch for `plant`.
void SendCare(engine::Scene& scene, PlantActionState need, const Plant& plant) {
  scene.Use<IGardenRequests>([need, &plant](IGardenRequests& r) {
    switch (need) {
      case PlantActionState::Water:
        r.SendWaterFlower(plant.FlowerID, plant.XPos, plant.YPos, plant.Page);
        break;
      case PlantActionState::Dust:
        r.SendDust(plant.FlowerID, plant.XPos, plant.YPos, plant.Page);
        break;
      case PlantActionState::Fertilize:
        r.SendFertilizer(plant.FlowerID, plant.XPos, plant.YPos, plant.Page);
        break;
      // No care is needed, so no request goes out.
      case PlantActionState::Null:
        break;
    }
  });
}

// The care request of secret one-touch for `plant`.
void SendSecretCare(engine::Scene& scene, bool water, const ui::ISecretPlant& plant) {
  // Unlike the couple garden's requests, these carry no page.
  scene.Use<IGardenRequests>([water, &plant](IGardenRequests& r) {
    if (water) {
      r.SendSecretWater(plant.flowerID(), plant.xPos(), plant.yPos());
    } else {
      r.SendSecretFertilizer(plant.flowerID(), plant.xPos(), plant.yPos());
    }
  });
}

}  // namespace

void ActionManager::OnAwake() {
  scene().Provide<access::IActionManager>(this);
  scene().Provide<garden::ITransplantAction>(this);
  // The handler captures this object; the token kept here lets OnDestroyed remove it before the
  // object is gone.
  cancelToken_ = scene().input().onCancel.Add([this] { PutDownOnCancel(); });
  scene().Provide<ui::IMarketActions>(this);
  scene().Provide<ui::ISecretActionStart>(this);
}

void ActionManager::OnDestroyed() {
  scene().input().onCancel.Remove(cancelToken_);
  scene().Withdraw<access::IActionManager>(this);
  scene().Withdraw<garden::ITransplantAction>(this);
  scene().Withdraw<ui::IMarketActions>(this);
  scene().Withdraw<ui::ISecretActionStart>(this);
}

// The manager's own fields change only once the opening has played, but a pressed button sets its
// isAction at once. Asking the controllers as well lets Cancel work during the opening.
bool ActionManager::HasChosenAction() const {
  if (actionState != ActionState::Null || isAction) {
    return true;
  }
  return std::any_of(actionList.begin(), actionList.end(),
                     [](const auto& controller) { return controller && controller->isAction; });
}

void ActionManager::PutDownOnCancel() {
  if (HasChosenAction()) {
    ResetActionState();
  }
}

void ActionManager::StartSecretSow(std::uint32_t seedSN,
                                   std::shared_ptr<const engine::AnimationSet> animation) {
  plantSeedId = seedSN;
  SetActionState(ActionState::Sow, "Sow", std::move(animation));
  PlayFieldSound(scene(), SoundEffect::Plant);
  scene().Use<IGardenRequests>(
      [](IGardenRequests& r) { r.SendSecretUserAction(true, garden::SECRET_ACTION_SOW); });
}

void ActionManager::StartSecretExpansion(std::shared_ptr<const engine::AnimationSet> animation) {
  SetActionState(ActionState::Expansion, "Garden Expansion", std::move(animation));
  scene().Use<IGardenRequests>(
      [](IGardenRequests& r) { r.SendSecretUserAction(true, garden::SECRET_ACTION_EXPANSION); });
}

// Just forgets the carried object, without putting it back or telling the server, unlike
// PutBackCarried. Clearing isMouseDown as well leaves no release for Update to act on.
void ActionManager::ClearTransplantObj() {
  transplantObj = nullptr;
  isMouseDown = false;
}

void ActionManager::Start() {
  if (gardenAction.empty()) {
    Log::Warning("[Action Manager] Couple Action Parent is not setup!");
  }
  // Cleared first, so that running Start again does not list a controller twice.
  actionList.clear();
  for (const auto& bar : gardenAction) {
    if (bar) {
      for (ActionController* controller : bar->GetComponentsInChildren<ActionController>(true)) {
        actionList.emplace_back(controller);
      }
    }
  }
  if (btnClose) {
    btnClose->SetActive(false);
  }
}

// The secret garden and page 0 allow actions. Page 1 does so only when the server's garden info
// has bySecondPage at 1, and any other page refuses; without a server manager page 1 refuses too.
bool ActionManager::CanAction() {
  if (CurrentGardenMode(scene()) == GardenMode::SecretGarden) {
    return true;
  }
  const std::int32_t page = GardenPageOnScreen(scene());
  if (page == 0) {
    return true;
  }
  const auto* garden = garden::GardenServerManager::Instance(scene());
  return page == 1 && garden != nullptr && garden->gardenInfo.bySecondPage == 1;
}

bool ActionManager::OneTouchFlag(ActionState state) const {
  switch (state) {
    case ActionState::Water:
      return isOneTouchWater;
    case ActionState::Fertilize:
      return isOneTouchFertilize;
    case ActionState::Dust:
      return isOneTouchDust;
    default:
      return false;
  }
}

// Sets what changes at once when an action starts or ends: the menu closes, coupon collection runs
// only outside actions, and bug hitting only during Bug.
void ActionManager::SetFieldSwitches(bool actionStarting, ActionState state) {
  engine::Scene& s = scene();
  s.Use<access::IMenuManager>([](access::IMenuManager& menu) { menu.CloseMenu(); });
  s.Use<ICouponCollection>([&](ICouponCollection& c) { c.SetCouponCollection(!actionStarting); });
  s.Use<ui::ISecretCouponCollection>(
      [&](ui::ISecretCouponCollection& c) { c.SetCouponCollection(!actionStarting); });
  s.Use<IBugHitting>(
      [&](IBugHitting& b) { b.SetBugHitting(actionStarting && state == ActionState::Bug); });
  // Harvesting goes off in both gardens even when Harvest itself is starting; PrepareField turns
  // it on once the opening is over.
  if (PlantManager* plants = PlantManager::Instance(s)) {
    plants->SetHarvestCondition(false);
  }
  s.Use<ui::ISecretPlants>([](ui::ISecretPlants& p) { p.SetHarvestCondition(false); });
}

// The action's text is the button's; the bubble shows it through the
// action's animation set.
void ActionManager::SetActionState(ActionState state, const std::string& /*txtAction*/,
                                   std::shared_ptr<const engine::AnimationSet> animator) {
  SetFieldSwitches(true, state);
  // Ends an opening, closing or one-touch run of the previous action, so that it cannot act on the
  // new one. The stored closing id is dead after that and is cleared.
  StopAllRoutines();
  closeRoutine_ = 0;
  StartRoutine(ActionRoutine(state, std::move(animator)));
}

// Opens the info panel, then the bubble, then the close button, one step apart. When an action is
// already running these are open, so both waits are skipped. The arguments are taken by value
// because the routine lives on after SetActionState has returned.
engine::Routine ActionManager::ActionRoutine(ActionState state,
                                             std::shared_ptr<const engine::AnimationSet> animator) {
  const bool wasActive = isAction;
  if (actionAnimation && animator) {
    actionAnimation->SetController(animator);
  }
  if (infoAnimator) {
    infoAnimator->SetBool("Action", true);
  }
  if (!wasActive) {
    co_await engine::WaitSeconds{kOpenStepSeconds};
  }
  if (bubbleAnimator) {
    bubbleAnimator->SetBool("Action", true);
  }
  if (!wasActive) {
    co_await engine::WaitSeconds{kOpenStepSeconds};
  }
  if (btnClose) {
    btnClose->SetActive(true);
  }
  // From here the action counts as chosen. A reset during the waits above stops the routine, so
  // these fields are then never set.
  isAction = true;
  actionState = state;
  if (closeRoutine_ != 0) {
    StopRoutine(closeRoutine_);
    closeRoutine_ = 0;
  }
  PrepareField(state);
}

// Fits the field to the state just chosen. Tiles are shown for actions aimed at them and hidden
// for the others, and Harvest also allows harvesting again after SetFieldSwitches turned it off.
// Transplant, Dust, Bug, Nutrients, Settings and Delete act on the couple grid alone, while
// Expansion does something in the secret garden only.
void ActionManager::PrepareField(ActionState state) {
  engine::Scene& s = scene();
  GardenGridManager* couple = CoupleGrid(s);
  GardenGridManager* secret = SecretGrid(s);
  const bool inSecret = CurrentGardenMode(s) == GardenMode::SecretGarden;
  switch (state) {
    case ActionState::Null:
      SetTiles(inSecret ? secret : couple, false);
      break;
    case ActionState::Sow:
      SetTiles(inSecret ? secret : couple, true);
      break;
    case ActionState::Transplant:
      SetTiles(couple, true);
      if (couple != nullptr) {
        couple->SetObjectBlueTile();
      }
      break;
    case ActionState::Harvest:
      if (inSecret) {
        SetTiles(secret, true);
        s.Use<ui::ISecretPlants>([](ui::ISecretPlants& p) { p.SetHarvestCondition(true); });
      } else {
        SetTiles(couple, true);
        if (couple != nullptr) {
          couple->SetBlueTile(LinkItem::Plant);
        }
        if (PlantManager* plants = PlantManager::Instance(s)) {
          plants->SetHarvestCondition(true);
        }
      }
      break;
    case ActionState::Water:
    case ActionState::Fertilize: {
      // One-touch starts a routine that cares for the plants by itself. In the secret garden it
      // takes the place of showing the tiles; in the couple garden the tiles are hidden either
      // way.
      const bool oneTouch = IsOneTouchRunning(state);
      const bool water = state == ActionState::Water;
      if (inSecret) {
        if (oneTouch) {
          StartRoutine(SecretOneTouchActionState(water ? ui::ISecretPlant::kNeedWater
                                                       : ui::ISecretPlant::kNeedFertilize));
        } else {
          SetTiles(secret, true);
        }
      } else {
        SetTiles(couple, false);
        if (oneTouch) {
          StartRoutine(
              OneTouchActionState(water ? PlantActionState::Water : PlantActionState::Fertilize));
        }
      }
      break;
    }
    case ActionState::Dust:
      SetTiles(couple, false);
      if (IsOneTouchRunning(state)) {
        StartRoutine(OneTouchActionState(PlantActionState::Dust));
      }
      break;
    case ActionState::Bug:
    case ActionState::Nutrients:
      SetTiles(couple, false);
      break;
    case ActionState::Revival:
      if (inSecret) {
        SetTiles(secret, false);
      } else {
        SetTiles(couple, true);
      }
      break;
    case ActionState::Settings:
      SetTiles(couple, true);
      break;
    case ActionState::Delete:
      SetTiles(couple, true);
      if (couple != nullptr) {
        couple->SetBlueTile(LinkItem::Accessory);
      }
      break;
    case ActionState::Expansion:
      if (inSecret) {
        SetTiles(secret, true);
      }
      break;
  }
}

// Returns the listed buttons to idle. ActionLoadImage(false) does not call back into this method,
// which is what ends the recursion between the two.
void ActionManager::ResetAction() {
  for (const auto& controller : actionList) {
    if (controller) {
      controller->ActionLoadImage(false);
      controller->isAction = false;
    }
  }
}

// Ends the current action whatever its state. The one-touch routines call this on themselves and
// return right after it, since StopAllRoutines covers them too. Pass true to have the server told,
// by the cancel request that fits the current garden.
void ActionManager::ResetActionState2(bool notifyServer) {
  engine::Scene& s = scene();
  // Goes first, while the action is still set: putting an accessory back during Transplant marks
  // its tiles, and the tiles are switched off below.
  if (transplantObj) {
    PutBackCarried();
  }
  ResetAction();
  SetTiles(CoupleGrid(s), false);
  SetTiles(SecretGrid(s), false);
  StopAllRoutines();
  actionState = ActionState::Null;
  // Must come after StopAllRoutines, which would otherwise stop the closing as well.
  closeRoutine_ = StartRoutine(CloseRoutine());
  isAction = false;
  SetFieldSwitches(false, ActionState::Null);
  if (notifyServer) {
    const bool secret = CurrentGardenMode(s) == GardenMode::SecretGarden;
    s.Use<IGardenRequests>([secret](IGardenRequests& r) {
      if (secret) {
        r.SendSecretCancelIcon();
      } else {
        r.SendCancelIcon();
      }
    });
  }
  boosterId = 0;
}

// Reverses the opening: button and bubble go first, the info panel one step later. A new
// SetActionState during the wait stops this routine, so the panel is not closed under the new
// action.
engine::Routine ActionManager::CloseRoutine() {
  if (btnClose) {
    btnClose->SetActive(false);
  }
  if (bubbleAnimator) {
    bubbleAnimator->SetBool("Action", false);
  }
  co_await engine::WaitSeconds{kOpenStepSeconds};
  if (infoAnimator) {
    infoAnimator->SetBool("Action", false);
  }
}

// Cares for plants of the couple garden round by round. A round gathers those whose state equals
// `need` and treats them one at a time with a pause after each; a round that finds none waits and
// counts as idle. Once the idle rounds reach kOneTouchIdleRounds, the action is closed and the
// server told.
engine::Routine ActionManager::OneTouchActionState(PlantActionState need) {
  co_await engine::WaitSeconds{kOneTouchStartSeconds};
  if (!CanAction()) {
    ResetActionState2(true);
    co_return;
  }
  // Counts idle rounds over the whole run and is not set back when work turns up. With a limit of
  // 3, the rounds idle, work, idle, idle would end it.
  int count = 0;
  // The objects are gathered once, so one placed later is not treated in this run. Their needs are
  // read afresh each round, which catches plants that come to need care meanwhile.
  const std::vector<engine::Ref<engine::Node>> objects = TileObjects(CoupleGrid(scene()));
  while (true) {
    if (count >= kOneTouchIdleRounds) {
      ResetActionState2(true);
      co_return;
    }
    std::vector<engine::Ref<Plant>> needing;
    for (const auto& object : objects) {
      if (object && object->CompareTag(Tile::kPlantTag)) {
        Plant* plant = Plant::Of(*object);
        if (plant != nullptr && plant->plantActionState == need) {
          needing.emplace_back(plant);
        }
      }
    }
    // Goes row by row: plants at X 3, Y 0, at X 2, Y 1 and at X 1, Y 1 are treated in the order 3,
    // 1, 2. Nothing has waited since the list was filled, so the refs can be followed here without
    // a check.
    std::stable_sort(needing.begin(), needing.end(), [](const auto& a, const auto& b) {
      return a->YPos != b->YPos ? a->YPos < b->YPos : a->XPos < b->XPos;
    });
    for (const auto& ref : needing) {
      // Asked again for each plant, because it may have been destroyed during the pause after the
      // one before.
      Plant* plant = ref.get();
      if (plant == nullptr) {
        continue;
      }
      // Marked busy before the animation and the request, so the plant is already taken when its
      // care begins.
      plant->SetBusyState();
      switch (need) {
        case PlantActionState::Water:
          plant->PlayActionWater(true);
          break;
        case PlantActionState::Dust:
          plant->PlayActionDust(true);
          break;
        case PlantActionState::Fertilize:
          plant->PlayActionFertilize(true);
          break;
        case PlantActionState::Null:
          break;
      }
      SendCare(scene(), need, *plant);
      co_await engine::WaitSeconds{kOneTouchStepSeconds};
    }
    if (needing.empty()) {
      co_await engine::WaitSeconds{kOneTouchIdleSeconds};
      ++count;
    }
  }
}

// The secret garden's counterpart of OneTouchActionState, with the same rounds, order and idle
// count. It has no CanAction check, as that method lets the secret garden act in any case.
engine::Routine ActionManager::SecretOneTouchActionState(std::uint8_t need) {
  co_await engine::WaitSeconds{kOneTouchStartSeconds};
  int count = 0;
  const std::vector<engine::Ref<engine::Node>> objects = TileObjects(SecretGrid(scene()));
  while (true) {
    if (count >= kOneTouchIdleRounds) {
      ResetActionState2(true);
      co_return;
    }
    // The plant is a raw interface pointer, so its tile object is kept beside it as a Ref. After a
    // pause the object is checked before the pointer is used.
    std::vector<std::pair<engine::Ref<engine::Node>, ui::ISecretPlant*>> needing;
    for (const auto& object : objects) {
      // The plant component is looked for on the first child, so an object without children has to
      // be passed over before GetChild(0).
      if (object && object->CompareTag(Tile::kSecretPlantTag) && object->childCount() > 0) {
        auto* plant = object->GetChild(0).GetComponent<ui::ISecretPlant>();
        if (plant != nullptr && plant->need() == need) {
          needing.emplace_back(object, plant);
        }
      }
    }
    std::stable_sort(needing.begin(), needing.end(), [](const auto& a, const auto& b) {
      return a.second->yPos() != b.second->yPos() ? a.second->yPos() < b.second->yPos()
                                                  : a.second->xPos() < b.second->xPos();
    });
    for (const auto& [object, plant] : needing) {
      if (!object) {
        continue;
      }
      plant->SetBusyState();
      // Any need other than kNeedWater is treated as fertilizing; PrepareField passes just those
      // two.
      const bool water = need == ui::ISecretPlant::kNeedWater;
      if (water) {
        plant->PlayActionWater(true);
      } else {
        plant->PlayActionFertilize(true);
      }
      SendSecretCare(scene(), water, *plant);
      co_await engine::WaitSeconds{kOneTouchStepSeconds};
    }
    if (needing.empty()) {
      co_await engine::WaitSeconds{kOneTouchIdleSeconds};
      ++count;
    }
  }
}

// Flips the one-touch flag of a care action and redraws the icons; other states change nothing. A
// one-touch routine already under way is not stopped here.
void ActionManager::ToggleOneTouch(ActionState state) {
  switch (state) {
    case ActionState::Water:
      isOneTouchWater = !isOneTouchWater;
      break;
    case ActionState::Fertilize:
      isOneTouchFertilize = !isOneTouchFertilize;
      break;
    case ActionState::Dust:
      isOneTouchDust = !isOneTouchDust;
      break;
    default:
      return;
  }
  RefreshOneTouchIcons();
}

void ActionManager::EnableOneTouch(bool enable) {
  IsOneTouchItem = enable;
  RefreshOneTouchIcons();
}

void ActionManager::RefreshOneTouchIcons() {
  for (const auto& controller : actionList) {
    if (!controller) {
      continue;
    }
    const ActionState state = controller->GetActionState();
    const bool care = state == ActionState::Water || state == ActionState::Fertilize ||
                      state == ActionState::Dust;
    // The button of the running action is left out: ActionLoadImage(true) hid its icon, and the
    // reset at the end brings it back.
    if (care && state != actionState) {
      controller->ShowOneTouchIcon(IsOneTouchItem);
    }
  }
}

// Drags the carried object while the pointer is down and puts it back on release. With no press
// and isMouseDown false the object just stays where it is.
void ActionManager::Update() {
  if (!transplantObj) {
    return;
  }
  const engine::Input& input = scene().input();
  bool held = false;
  if (scene().application().isMobile()) {
    held = input.touchCount() > 0;
    // A cancelled touch neither moves the object nor drops it in this frame. isMouseDown stays as
    // it was, so a later frame without touches handles the release.
    if (held && input.GetTouch(0).phase == engine::TouchPhase::Canceled) {
      return;
    }
  } else {
    held = input.GetMouseButton(0);
  }
  if (held) {
    FollowPointer();
  } else if (isMouseDown) {
    // Cleared first, so that one release puts the object back once.
    isMouseDown = false;
    PutBackCarried();
  }
}

// Needs a carried object and, on mobile, at least one touch; Update makes sure of both before
// calling.
void ActionManager::FollowPointer() {
  const engine::Input& input = scene().input();
  const engine::Vec2 screen =
      scene().application().isMobile() ? input.GetTouch(0).position : input.mousePosition();
  engine::Node& object = *transplantObj;
  if (const engine::Camera* camera = engine::Camera::For(object)) {
    // The distance from the camera to the plane of this node: with the node at z 0 and the camera
    // at z -10 it is 10. The object takes x and y from that point and keeps its own z, so its
    // depth in the scene does not change.
    const float depth = node().position().z - camera->node().position().z;
    const engine::Vec3 world = camera->ScreenToWorld({screen.x, screen.y, depth});
    object.SetPosition({world.x, world.y, object.position().z});
  } else {
    const engine::Vec2 world = input.ScreenToWorld(screen);
    object.SetPosition({world.x, world.y, object.position().z});
  }
}

// Returns the carried plant or accessory to its manager and tells the server that it is no longer
// held. The tag decides which of the two it is; an object with neither tag is merely let go.
void ActionManager::PutBackCarried() {
  engine::Node* object = transplantObj.get();
  if (object == nullptr) {
    return;
  }
  engine::Scene& s = scene();
  if (object->CompareTag(Tile::kPlantTag)) {
    const Plant* plant = Plant::Of(*object);
    // Read before the manager restores the plant. Without a Plant component the request goes out
    // with id 0.
    const std::uint8_t id = plant != nullptr ? plant->FlowerID : 0;
    if (PlantManager* plants = PlantManager::Instance(s)) {
      plants->RestoreHoldingPlant();
    }
    s.Use<IGardenRequests>(
        [id](IGardenRequests& r) { r.SendUserAction(false, garden::USERACTION_PLANT, id); });
  } else if (object->CompareTag(Tile::kAccessoryTag)) {
    const Accessories* accessory = Accessories::Of(*object);
    const std::uint8_t id = accessory != nullptr ? accessory->FieldItemID : 0;
    if (AccessoriesManager* accessories = AccessoriesManager::Instance(s)) {
      accessories->RestoreHoldingAccessory();
    }
    s.Use<IGardenRequests>(
        [id](IGardenRequests& r) { r.SendUserAction(false, garden::USERACTION_ACCESSORY, id); });
  }
  // RestoreHoldingAccessory may have cleared this already; doing it here also covers a missing
  // manager and an object with neither tag, which Update would otherwise go on dragging.
  transplantObj = nullptr;
}

}  // namespace bloomlet::field

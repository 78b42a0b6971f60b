#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "access/i_action_manager.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "field/action_state.h"
#include "field/plant_action_state.h"
#include "garden_protocol/i_transplant_action.h"
#include "ui/i_market_actions.h"
#include "ui/i_secret_action_start.h"

namespace bloomlet::engine {
class Animator;
class Node;
struct AnimationSet;
}  // namespace bloomlet::engine

namespace bloomlet::field {

class ActionController;

// The current care action: prepares the field for it, tells the partner,
// carries a picked-up object, and runs one-touch care.
class ActionManager : public engine::Singleton<ActionManager>,
                      public access::IActionManager,
                      public garden::ITransplantAction,
                      public ui::IMarketActions,
                      public ui::ISecretActionStart {
 public:
  static constexpr double kOpenStepSeconds = 0.2;
  static constexpr double kOneTouchStartSeconds = 0.3;
  static constexpr double kOneTouchStepSeconds = 0.35;
  static constexpr double kOneTouchIdleSeconds = 1.0;
  static constexpr int kOneTouchIdleRounds = 4;

  ActionState actionState = ActionState::Null;
  std::vector<engine::Ref<ActionController>> actionList;
  std::uint32_t plantSeedId = 0;
  std::uint32_t accessoryId = 0;
  std::uint32_t boosterId = 0;
  engine::Ref<engine::Node> transplantObj;
  bool isMouseDown = false;
  bool isOneTouchWater = true;
  bool isOneTouchFertilize = true;
  bool isOneTouchDust = true;
  bool IsOneTouchItem = false;
  bool isAction = false;

  // Screen parts (authoring data).
  engine::Ref<engine::Animator> bubbleAnimator;
  engine::Ref<engine::Animator> infoAnimator;
  engine::Ref<engine::Node> btnClose;
  engine::Ref<engine::Animator> actionAnimation;
  // Action bars: the couple garden's first, the secret garden's last.
  std::vector<engine::Ref<engine::Node>> gardenAction;

  void SetActionState(ActionState state, const std::string& txtAction,
                      std::shared_ptr<const engine::AnimationSet> animator);
  void ResetActionState() override { ResetActionState2(true); }
  void ResetActionState2(bool notifyServer);
  void ResetAction();
  bool CanAction() override;
  // ui::IMarketActions
  void SetPlantSeedId(std::uint32_t sn) override { plantSeedId = sn; }
  void SetAccessoryId(std::uint32_t sn) override { accessoryId = sn; }
  void SetBoosterId(std::uint32_t sn) override { boosterId = sn; }
  void StartMarketAction(ui::IMarketActions::State state, const std::string& txtAction,
                         std::shared_ptr<const engine::AnimationSet> animator) override {
    SetActionState(static_cast<ActionState>(state), txtAction, std::move(animator));
  }
  // An action is chosen or on its way in.
  bool HasChosenAction() const;
  void ToggleOneTouch(ActionState state);
  void EnableOneTouch(bool enable) override;
  // The one-touch flag of the care of `state` (Water, Fertilize or Dust).
  bool OneTouchFlag(ActionState state) const;
  // The couple owns one-touch and it is on for that care.
  bool IsOneTouchRunning(ActionState state) const { return IsOneTouchItem && OneTouchFlag(state); }

  // garden::ITransplantAction
  std::uint8_t GetActionState() const override { return static_cast<std::uint8_t>(actionState); }
  // ui::ISecretActionStart
  void StartSecretSow(std::uint32_t seedSN,
                      std::shared_ptr<const engine::AnimationSet> animation) override;
  void StartSecretExpansion(std::shared_ptr<const engine::AnimationSet> animation) override;
  void ClearTransplantObj() override;

  void Start() override;
  void Update() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  engine::Routine ActionRoutine(ActionState state,
                                std::shared_ptr<const engine::AnimationSet> animator);
  engine::Routine CloseRoutine();
  engine::Routine OneTouchActionState(PlantActionState need);
  engine::Routine SecretOneTouchActionState(std::uint8_t need);
  void PrepareField(ActionState state);
  void SetFieldSwitches(bool actionStarting, ActionState state);
  void RefreshOneTouchIcons();
  void FollowPointer();
  void PutBackCarried();
  // The scene's cancel input (Escape, right-click) puts the tool down.
  void PutDownOnCancel();

  engine::RoutineId closeRoutine_ = 0;
  std::uint64_t cancelToken_ = 0;
};

}  // namespace bloomlet::field

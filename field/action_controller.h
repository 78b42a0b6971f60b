#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "field/action_state.h"

namespace bloomlet::engine {
class Animator;
class Button;
class Image;
class Node;
struct AnimationSet;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::field {

// Items: the button opens the shop to pick something; Action: it starts an
// action.
enum class ActionMode { Items = 0, Action = 1 };

// One button of an action bar.
class ActionController : public engine::Component {
 public:
  ActionMode actionMode = ActionMode::Action;
  ActionState actionState = ActionState::Null;
  std::shared_ptr<const engine::AnimationSet> actionAnimator;
  std::string actionText;
  engine::Ref<engine::Node> imgActionText;
  engine::Ref<engine::Node> btnOneTouchOn;
  engine::Ref<engine::Node> btnOneTouchOff;
  engine::Ref<engine::Button> btnAction;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Image> image;
  bool isAction = false;
  std::shared_ptr<const engine::Sprite> spriteAction;
  engine::Ref<engine::Node> helper;

  // The press on btnAction.
  void OnActionPressed();
  ActionState GetActionState() const { return actionState; }
  void ActionLoadImage(bool isShow);
  void ShowOneTouchIcon(bool isShow);

  void Start() override;
  void OnDestroy() override;

 private:
  void ChooseAction();
  void OpenItems();

  std::uint64_t clickToken_ = 0;
};

}  // namespace bloomlet::field

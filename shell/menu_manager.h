#pragma once

#include "engine/ref.h"
#include "engine/singleton.h"

namespace bloomlet::engine {
class Node;
}

namespace bloomlet::shell {

// The garden's side menu. Main thread only.
class MenuManager : public engine::Singleton<MenuManager> {
 public:
  engine::Ref<engine::Node> menuBox;

  bool isMenu() const { return isMenu_; }
  // The menu button: opens a closed menu and closes an open one.
  void ToggleMenu();
  void CloseMenu();

  void Start() override;

 private:
  void Show();
  bool isMenu_ = false;
};

}  // namespace bloomlet::shell

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Button;
class Image;
class Node;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::ui {

// A paged help panel: one picture and one page indicator picture per page.
// Base of the garden's and the secret garden's help.
class Help : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> srPage;
  std::vector<std::shared_ptr<const engine::Sprite>> srPagination;
  engine::Ref<engine::Node> help;
  engine::Ref<engine::Image> imgPage;
  engine::Ref<engine::Image> imgPagination;
  // The page buttons, when the panel has them: each can be pressed only
  // where it leads to another page.
  engine::Ref<engine::Button> btnPrevious;
  engine::Ref<engine::Button> btnNext;
  std::int32_t currentPage = 0;
  std::int32_t maxPage = 0;

  // Shows or hides the panel; opening shows page 0.
  virtual void OpenHelp(bool open);
  void PreviousPage();
  void NextPage();
  // Shows the pictures of currentPage, each only if present.
  virtual void LoadPage();

  void Start() override;

 protected:
  // The bracketed tag of the start-time checks ("[Help Manager]").
  virtual const char* Tag() const { return "[Help]"; }
};

}  // namespace bloomlet::ui

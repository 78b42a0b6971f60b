/*
 * Builds the small window that offers mixing, auto mixing or closing, and passes each press to the
 * selection manager. The manager has a node of its own beside the panel, so it stays active while
 * the panel is hidden.
 */
#include "scene/screens/mix_selection_panel.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scene/screens/canvas_style.h"
#include "secret_garden/secret_selection_manager.h"

namespace bloomlet::scene {

secret_garden::SecretSelectionManager& BuildMixSelectionPanel(engine::Node& canvas) {
  auto& selection = AddNode(canvas, "Secret Selection Manager")
                        .AddComponent<secret_garden::SecretSelectionManager>();
  engine::Node& panel = AddNode(canvas, "SecretSelectionPanel", kCanvasCentre, false);
  AddBackdrop(panel, "Panel", {0, 0}, {520, 300}, "Sprites/UI/panel");
  AddShade(panel);
  AddText(panel, "Title", {0, 100}, {28, kInk}, "Cauldron");
  AddNode(panel, "SelectionCauldron", {0, 30})
      .AddComponent<engine::Image>(panel.scene().resources().LoadSprite("Sprites/Mix/cauldron_0"))
      .SetSize({72, 75});
  // The handlers keep a reference to the manager, which therefore has to live as long as these
  // buttons.
  AddButton(panel, "BtnOpenMixing", {-120, -70}, Fitted({200, 50}, Look::Primary), "Mix")
      .onClick.Add([&selection] { selection.OpenMixing(); });
  AddButton(panel, "BtnOpenAutoMixing", {120, -70}, Fitted({200, 50}, Look::Secondary), "Auto mix")
      .onClick.Add([&selection] { selection.OpenAutoMixing(); });
  AddButton(panel, "BtnSelectionClose", {215, 105}, Fitted({50, 40}, Look::Blue), "X")
      .onClick.Add([&selection] { selection.ShowSelection(false); });
  // Set last without harm: the handlers above read it, if at all, only on a press, which comes
  // after the build.
  selection.selectionPanel = &panel;
  return selection;
}

}  // namespace bloomlet::scene

/*
 * Shows one row of the mixing panel and passes its select button on to SecretMixManager. The
 * manager fills the fields first and then calls Refresh, which only copies them to the screen
 * parts; selection is also set from there through SetSelected.
 */
#include "secret_garden/secret_mix_item.h"

#include "base/log.h"
#include "engine/button.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "secret_garden/secret_mix_manager.h"

namespace bloomlet::secret_garden {

std::string SecretMixItem::CountText(std::uint32_t count) {
  return engine::FormatGrouped(static_cast<std::int64_t>(count)) + " piece(s)";
}

void SecretMixItem::Start() {
  const auto check = [](bool present, const char* name) {
    if (!present) {
      Log::Warning(std::string("[Secret Mix Item] ") + name + " is not setup!");
    }
  };
  check(bool(txtName), "Item Name");
  check(bool(txtCount), "Item Count");
  check(bool(itemImage), "Item Image");
  check(bool(uiBox), "UI Box");
  check(bool(btnSelect), "Select Button");
}

void SecretMixItem::Refresh(std::shared_ptr<const engine::Sprite> picture) {
  if (txtName) {
    txtName->SetText(itemName);
  }
  if (txtCount) {
    txtCount->SetText(CountText(itemCount));
    // Craft rows carry a count of 0, which would read "0 piece(s)", so the text shows for
    // materials only.
    txtCount->node().SetActive(mixItem == MixItem::Material);
  }
  if (itemImage) {
    itemImage->SetSprite(std::move(picture));
  }
  if (btnSelect) {
    btnSelect->node().SetActive(mixItem == MixItem::Craft);
  }
}

void SecretMixItem::SetSelected(bool selected) {
  isSelected = selected;
  if (uiBox) {
    uiBox->SetSprite(selected ? spriteBoxSelected : spriteBox);
  }
  if (btnSelect) {
    if (auto* face = btnSelect->node().GetComponent<engine::Image>()) {
      // The button's own picture tells the state too, changing between the select and the mixing
      // sprite.
      face->SetSprite(selected ? spriteMixing : spriteSelect);
    }
  }
}

void SecretMixItem::SelectItem() {
  if (auto* mix = SecretMixManager::Instance(scene())) {
    // Passing false makes this a toggle: pressing the button of the chosen target un-chooses it.
    mix->SelectCraftItem(ItemSN, false);
  }
}

}  // namespace bloomlet::secret_garden

/*
 * Shows one love check reward, either a good with its picture and count or an amount of couple
 * points. ShowReward picks the form from the item number and hands the quantity to LoadNumber.
 * LoadNumber builds the digits from a template, and MarkManager uses it for the day count too.
 */
#include "economy/mark_reward.h"

#include <string>

#include "base/log.h"
#include "data/components/management_data.h"
#include "engine/animator.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace bloomlet::economy {

// A value of 24 becomes two copies named "2" and "4", in that order; 0 still gives one digit. The
// old children go first, so repeated calls replace the number.
void MarkReward::LoadNumber(engine::Node& parent, std::uint32_t value) {
  for (engine::Node* child : parent.children()) {
    scene().Destroy(*child);
  }
  for (const char digit : std::to_string(value)) {
    engine::Node& copy = digitTemplate.Instantiate(parent);
    copy.SetName(std::string(1, digit));
    if (auto* text = copy.GetComponent<engine::Text>()) {
      text->SetText(std::string(1, digit));
    }
    copy.SetLocalScale({1, 1, 1});
  }
}

void MarkReward::ShowReward(std::uint16_t itemSN, std::uint16_t qty) {
  // Both number areas are hidden before the choice, so the form not used, or an unknown good,
  // leaves no number from an earlier reward on screen.
  if (couplePointDigits) {
    couplePointDigits->SetActive(false);
  }
  if (itemDigitsParent) {
    itemDigitsParent->SetActive(false);
  }
  // Item number 0 means couple points. ShowReward(0, 50) clears the sprite, enables the animator
  // and draws 50; any other number switches the animator off and sets the good's own sprite.
  if (itemSN != 0) {
    const auto* goods = data::ManagementData::Instance(scene());
    const data::ManagementCSVData* good =
        goods != nullptr ? goods->GetManagementCSVData(itemSN) : nullptr;
    if (good == nullptr) {
      Log::Error("Unable to read Management CSV Data " + std::to_string(itemSN));
      return;
    }
    if (animator) {
      animator->SetEnabled(false);
    }
    if (picture) {
      picture->SetSprite(scene().resources().LoadSprite("Sprites/Managements/" + good->fileName));
    }
    if (itemDigitsParent && itemDigits) {
      itemDigitsParent->SetActive(true);
      itemDigits->SetActive(true);
      LoadNumber(*itemDigits, qty);
    }
    return;
  }
  if (picture) {
    picture->SetSprite(nullptr);
  }
  if (animator) {
    animator->SetEnabled(true);
  }
  if (couplePointDigits) {
    couplePointDigits->SetActive(true);
    LoadNumber(*couplePointDigits, qty);
  }
}

}  // namespace bloomlet::economy

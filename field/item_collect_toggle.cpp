/*
 * Switches one kind of the item collection and shows its state. A click changes the manager's flag
 * first and then reads it back, so the picture follows the manager and no state is kept here.
 */
#include "field/item_collect_toggle.h"

#include "engine/image.h"
#include "engine/scene.h"
#include "field/item_collect_manager.h"

namespace bloomlet::field {

void ItemCollectToggle::Click() {
  if (ItemCollectManager* items = ItemCollectManager::Instance(scene())) {
    items->ToggleCollection(couponType);
  }
  ShowState();
}

void ItemCollectToggle::ShowState() {
  const ItemCollectManager* items = ItemCollectManager::Instance(scene());
  if (items == nullptr || !image) {
    return;
  }
  image->SetSprite(items->IsSelected(couponType) ? onSprite : offSprite);
}

}  // namespace bloomlet::field

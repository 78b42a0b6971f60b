// The handlers of the field objects this client moves: AddAccessory (17),
// MoveAccessory (18), DeleteAccessory (19) and UserAction (29).

#include "garden_protocol/field_object_handlers.h"

#include <algorithm>
#include <cstdint>

#include "access/dz_server_info.h"
#include "access/i_action_manager.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_record_lookup.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_accessories_manager.h"
#include "garden_protocol/i_couple_grid.h"
#include "garden_protocol/i_partner_view.h"
#include "garden_protocol/i_plant_manager.h"
#include "garden_protocol/i_transplant_action.h"
#include "garden_protocol/move_answer.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/field_object_messages.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/user_action.h"

namespace bloomlet::garden {

namespace {

constexpr std::uint8_t kInsufficient = wire::GardenResult::NotEnough;
constexpr std::uint8_t kShow = wire::kUserActionShow;
constexpr std::uint8_t kHide = wire::kUserActionHide;

// A relayed UserAction.
struct UserAction {
  // Copied out of the wire answer, so the lambda in GardenPacket29_UserAction can capture it by
  // value and not depend on the handler's locals.
  std::uint8_t action = 0;
  std::uint8_t gender = 0;
  // kShow means picked up and kHide put down. Any other value is carried along, but it never
  // changes a record.
  std::uint8_t byShow = 0;
  std::uint8_t byID = 0;
};

// Keeps a record's carrying fields as the server reports them.
template <typename Record>
void MarkCarried(Record* record, const UserAction& user) {
  // A null record and a byShow that is neither kShow nor kHide both end here, so an unknown state
  // is not mistaken for a drop.
  if (record == nullptr || (user.byShow != kShow && user.byShow != kHide)) {
    return;
  }
  const bool carried = user.byShow == kShow;
  // A drop writes 0 to both fields, whatever gender the message carries. A pick-up by gender 1
  // gives byMoving 1 and byMovingGender 1.
  record->byMoving = carried ? 1 : 0;
  record->byMovingGender = carried ? user.gender : 0;
}

// Reads the gender under the profile's lock and returns a copy, so no caller holds the lock
// afterwards. Without a profile the answer is 0, and an action with gender 0 then counts as this
// user's own.
std::uint8_t UserGender(const GardenServerManager& garden) {
  const access::DZServerInfo* profile = garden.Profile();
  if (profile == nullptr) {
    return 0;
  }
  const auto lock = profile->Lock();
  return profile->userInfo.byUserGender;
}

// The partner picked the object up or put it down.
void ShowPartnerCarrying(GardenServerManager& garden, const UserAction& user, bool isPlant) {
  // Anything but kShow gives false here, so the partner's object is then shown as no longer
  // moving.
  const bool moving = user.byShow == kShow;
  if (isPlant) {
    garden.scene().Use<IPlantManager>(
        [&](IPlantManager& plants) { plants.ToggleMovePlant(moving, user.byID); });
  } else {
    garden.scene().Use<IAccessoriesManager>([&](IAccessoriesManager& accessories) {
      accessories.ToggleMoveAccessory(moving, user.byID);
    });
  }
}

// This user's pick-up is confirmed: the object follows the pointer.
void HoldPickedUp(GardenServerManager& garden, const UserAction& user, bool isPlant) {
  if (isPlant) {
    garden.scene().Use<IPlantManager>(
        [&](IPlantManager& plants) { plants.AddHoldingPlant(user.byID); });
  } else {
    garden.scene().Use<IAccessoriesManager>(
        [&](IAccessoriesManager& accessories) { accessories.AddHoldingAccessory(user.byID); });
  }
}

// This user's drop is confirmed while moving: the pointer carries nothing any
// more and the grid shows the covered tiles again.
void EndDrop(GardenServerManager& garden) {
  // The callback sets this through a reference and it is read as soon as Use returns, so the
  // callback must have run by then. If it does not run, the value stays false and the grid is left
  // alone.
  bool transplanting = false;
  garden.scene().Use<ITransplantAction>([&transplanting](ITransplantAction& action) {
    // Only a running transplant is ended. With another tool selected by the time the drop is
    // confirmed, neither that tool nor the grid is touched.
    transplanting = action.GetActionState() == ACTION_TRANSPLANT;
    if (transplanting) {
      action.ClearTransplantObj();
    }
  });
  if (transplanting) {
    garden.scene().Use<ICoupleGrid>([](ICoupleGrid& grid) {
      grid.SetDefaultTileActive(true);
      grid.SetObjectBlueTile();
    });
  }
}

}  // namespace

void GardenPacket17_AddAccessory(GardenServerManager& garden, GardenMessage& message) {
  wire::AddAccessoryAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      // Only this code resets the selected action. The other codes show their number and leave the
      // action state as it was.
      if (result == kInsufficient) {
        garden.ShowErrorMessage("Insufficient Accessories!", true);
        garden.scene().Use<access::IActionManager>(
            [](access::IActionManager& actions) { actions.ResetActionState(); });
      } else {
        garden.ShowMessage(WithCode("[Garden Server] [Add Accessory] Error Code ", result), true);
      }
    });
    return;
  }
  // Fields not set here keep the defaults of GardenAccessoryInfo. The record is captured by value,
  // so the lambda needs neither the answer nor this function's locals.
  GardenAccessoryInfo accessory;
  accessory.byFieldItemID = answer.byFieldItemID;
  accessory.dwItemSN = answer.dwItemSN;
  accessory.byGardenPage = answer.byGardenPage;
  accessory.byXPos = answer.byXPos;
  accessory.byYPos = answer.byYPos;
  garden.Apply(message, [&garden, accessory] {
    // Two lists change together: myAccessoriesData gains the placed object, known by its
    // byFieldItemID, and the bag myAccessories loses one of its dwItemSN. A bag entry of 3 becomes
    // 2, and an entry of 1 is removed.
    garden.myAccessoriesData.push_back(accessory);
    TakeFromBag(garden.myAccessories, accessory.dwItemSN, 1);
    garden.scene().Use<IAccessoriesManager>([&accessory](IAccessoriesManager& accessories) {
      accessories.AddAccessory(accessory.byFieldItemID, accessory.dwItemSN, accessory.byXPos,
                               accessory.byYPos, 0, 0, accessory.byGardenPage);
    });
  });
}

void GardenPacket18_MoveAccessory(GardenServerManager& garden, GardenMessage& message) {
  wire::MoveAccessoryAnswer answer;
  Read(message.reader, answer);
  // HandleMoveAnswer gets the result, the position and two callbacks. The first puts the held
  // accessory back; the second takes the moved object and updates the record, then the scene.
  HandleMoveAnswer(
      garden, message, answer.result,
      {answer.byFieldItemID, answer.byGardenPage, answer.byXPos, answer.byYPos},
      "[Garden Server] [Move Accessory] Error Code ",
      [&garden] {
        garden.scene().Use<IAccessoriesManager>(
            [](IAccessoriesManager& accessories) { accessories.RestoreHoldingAccessory(); });
      },
      [&garden](const MovedObject& moved) {
        // An id without a record skips the update, but the scene is still told about the move.
        if (GardenAccessoryInfo* accessory = FindAccessory(garden.myAccessoriesData, moved.id)) {
          accessory->byXPos = moved.x;
          accessory->byYPos = moved.y;
        }
        garden.scene().Use<IAccessoriesManager>([&moved](IAccessoriesManager& accessories) {
          accessories.MoveAccessory(moved.id, moved.x, moved.y, moved.page);
        });
      });
}

void GardenPacket19_DeleteAccessory(GardenServerManager& garden, GardenMessage& message) {
  wire::DeleteAccessoryAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [Delete Accessory] Error Code ", result), true);
    });
    return;
  }
  const std::uint8_t id = answer.byFieldItemID;
  garden.Apply(message, [&garden, id] {
    const auto it =
        std::ranges::find(garden.myAccessoriesData, id, &GardenAccessoryInfo::byFieldItemID);
    // Erasing end() is undefined behaviour, so an unknown id has to be caught here. The scene is
    // asked to remove the object either way, and the bag does not change.
    if (it != garden.myAccessoriesData.end()) {
      garden.myAccessoriesData.erase(it);
    }
    garden.scene().Use<IAccessoriesManager>(
        [id](IAccessoriesManager& accessories) { accessories.RemoveAccessory(id); });
  });
}

void GardenPacket29_UserAction(GardenServerManager& garden, GardenMessage& message) {
  wire::UserActionAnswer answer;
  Read(message.reader, answer);
  const std::uint8_t result = answer.result;
  if (result != 0) {
    garden.Apply(message, [&garden, result] {
      garden.ShowMessage(WithCode("[Garden Server] [User Action] Code ", result), true);
    });
    return;
  }
  UserAction user;
  user.action = answer.byAction;
  user.gender = answer.byGender;
  user.byShow = answer.byShow;
  user.byID = answer.byID;
  garden.Apply(message, [&garden, user] {
    // The server's answer may concern either user, and the gender tells whose action it was. The
    // partner view hears of every kind of partner action, so this must come before the return
    // below, which drops the kinds that move no object.
    if (user.gender != UserGender(garden)) {
      garden.scene().Use<IPartnerView>([&user](IPartnerView& view) {
        view.PartnerUserAction(user.action, user.byShow == kShow, user.byID);
      });
    }
    const bool isPlant = user.action == USERACTION_PLANT;
    if (!isPlant && user.action != USERACTION_ACCESSORY) {
      return;
    }
    if (isPlant) {
      // The record is marked for both users' actions, before the scene is changed.
      MarkCarried(FindFlower(garden.myFlowerData, user.byID), user);
    } else {
      MarkCarried(FindAccessory(garden.myAccessoriesData, user.byID), user);
    }
    // Example with this user's gender 1: a message with gender 0 goes to ShowPartnerCarrying,
    // while one with gender 1 goes to HoldPickedUp for kShow or EndDrop for kHide. With another
    // byShow value, nothing more happens for this user's own action.
    if (user.gender != UserGender(garden)) {
      ShowPartnerCarrying(garden, user, isPlant);
    } else if (user.byShow == kShow) {
      HoldPickedUp(garden, user, isPlant);
    } else if (user.byShow == kHide) {
      EndDrop(garden);
    }
  });
}

}  // namespace bloomlet::garden

// The handlers of the field objects this client moves: AddAccessory (17),
// MoveAccessory (18), DeleteAccessory (19) and UserAction (29).

#include <algorithm>
#include <cstdint>

#include "access/dz_server_info.h"
#include "garden_protocol/accessories_manager.h"
#include "garden_protocol/couple_grid.h"
#include "garden_protocol/garden_actions.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/plant_manager.h"
#include "garden_protocol/receiver_lookup.h"
#include "garden_protocol/transplant_action.h"

namespace bloomlet::garden {

namespace {

constexpr std::uint8_t kInsufficient = 24;
constexpr std::uint8_t kMoveRefused = 29;
constexpr std::uint8_t kShow = 1;
constexpr std::uint8_t kHide = 2;

// A relayed UserAction.
struct UserAction {
  std::uint8_t action = 0;
  std::uint8_t gender = 0;
  std::uint8_t byShow = 0;
  std::uint8_t byID = 0;
};

// Keeps a record's carrying fields as the server reports them.
template <typename Record>
void MarkCarried(Record* record, const UserAction& user) {
  if (record == nullptr || (user.byShow != kShow && user.byShow != kHide)) {
    return;
  }
  const bool carried = user.byShow == kShow;
  record->byMoving = carried ? 1 : 0;
  record->byMovingGender = carried ? user.gender : 0;
}

}  // namespace

void GardenServerManager::GardenPacket17_AddAccessory(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      if (result == kInsufficient) {
        ShowErrorMessage("Insufficient Accessories!", true);
        ResetActionState();
      } else {
        ShowMessage(WithCode("[Garden Server] [Add Accessory] Error Code ", result), true);
      }
    });
    return;
  }
  GardenAccessoryInfo accessory;
  accessory.byFieldItemID = reader.ReadByte();
  accessory.dwItemSN = reader.ReadDWord();
  accessory.byGardenPage = reader.ReadByte();
  accessory.byXPos = reader.ReadByte();
  accessory.byYPos = reader.ReadByte();
  Apply(message, [this, accessory] {
    myAccessoriesData.push_back(accessory);
    TakeFromBag(myAccessories, accessory.dwItemSN, 1);
    UseReceiver<IAccessoriesManager>(scene(), [&accessory](IAccessoriesManager& accessories) {
      accessories.AddAccessory(accessory.byFieldItemID, accessory.dwItemSN, accessory.byXPos,
                               accessory.byYPos, 0, 0, accessory.byGardenPage);
    });
  });
}

void GardenServerManager::GardenPacket18_MoveAccessory(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      UseReceiver<IAccessoriesManager>(
          scene(), [](IAccessoriesManager& accessories) { accessories.RestoreHoldingAccessory(); });
      if (result != kMoveRefused) {
        ShowMessage(WithCode("[Garden Server] [Move Accessory] Error Code ", result), true);
      }
    });
    return;
  }
  const std::uint8_t id = reader.ReadByte();
  const std::uint8_t page = reader.ReadByte();
  const std::uint8_t x = reader.ReadByte();
  const std::uint8_t y = reader.ReadByte();
  Apply(message, [this, id, page, x, y] {
    if (GardenAccessoryInfo* accessory = FindAccessory(id)) {
      accessory->byXPos = x;
      accessory->byYPos = y;
    }
    UseReceiver<IAccessoriesManager>(scene(), [&](IAccessoriesManager& accessories) {
      accessories.MoveAccessory(id, x, y, page);
    });
  });
}

void GardenServerManager::GardenPacket19_DeleteAccessory(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      ShowMessage(WithCode("[Garden Server] [Delete Accessory] Error Code ", result), true);
    });
    return;
  }
  const std::uint8_t id = reader.ReadByte();
  Apply(message, [this, id] {
    const auto it = std::ranges::find(myAccessoriesData, id, &GardenAccessoryInfo::byFieldItemID);
    if (it != myAccessoriesData.end()) {
      myAccessoriesData.erase(it);
    }
    UseReceiver<IAccessoriesManager>(
        scene(), [id](IAccessoriesManager& accessories) { accessories.RemoveAccessory(id); });
  });
}

void GardenServerManager::GardenPacket29_UserAction(ReceivedMessage& message) {
  net::MessageReader& reader = message.reader;
  const std::uint8_t result = reader.ReadByte();
  if (result != 0) {
    Apply(message, [this, result] {
      ShowMessage(WithCode("[Garden Server] [User Action] Code ", result), true);
    });
    return;
  }
  UserAction user;
  user.action = reader.ReadByte();
  user.gender = reader.ReadByte();
  user.byShow = reader.ReadByte();
  user.byID = reader.ReadByte();
  Apply(message, [this, user] {
    const bool isPlant = user.action == USERACTION_PLANT;
    if (!isPlant && user.action != USERACTION_ACCESSORY) {
      return;
    }
    if (isPlant) {
      MarkCarried(FindFlower(user.byID), user);
    } else {
      MarkCarried(FindAccessory(user.byID), user);
    }

    std::uint8_t myGender = 0;
    if (const access::DZServerInfo* profile = Profile()) {
      const auto lock = profile->Lock();
      myGender = profile->userInfo.byUserGender;
    }
    if (user.gender != myGender) {
      const bool moving = user.byShow == kShow;
      if (isPlant) {
        UseReceiver<IPlantManager>(
            scene(), [&](IPlantManager& plants) { plants.ToggleMovePlant(moving, user.byID); });
      } else {
        UseReceiver<IAccessoriesManager>(scene(), [&](IAccessoriesManager& accessories) {
          accessories.ToggleMoveAccessory(moving, user.byID);
        });
      }
      return;
    }
    if (user.byShow == kShow) {
      if (isPlant) {
        UseReceiver<IPlantManager>(
            scene(), [&](IPlantManager& plants) { plants.AddHoldingPlant(user.byID); });
      } else {
        UseReceiver<IAccessoriesManager>(scene(), [&](IAccessoriesManager& accessories) {
          accessories.AddHoldingAccessory(user.byID);
        });
      }
      return;
    }
    if (user.byShow != kHide) {
      return;
    }
    // This user's drop is confirmed: the pointer carries nothing any more and
    // the grid shows the covered tiles again.
    ITransplantAction* action = scene().Instance<ITransplantAction>();
    if (action == nullptr) {
      ReportAbsentReceiver(scene(), typeid(ITransplantAction));
      return;
    }
    if (action->GetActionState() != ACTION_TRANSPLANT) {
      return;
    }
    action->ClearTransplantObj();
    UseReceiver<ICoupleGrid>(scene(), [](ICoupleGrid& grid) {
      grid.SetDefaultTileActive(true);
      grid.SetObjectBlueTile();
    });
  });
}

}  // namespace bloomlet::garden

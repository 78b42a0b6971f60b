#pragma once

// What the garden protocol calls on the screens, declared here so that it
// needs no screen code. The screen components implement these; the code that
// builds the scene hands them to GardenServerManager::SetReceivers. Every call
// is made on the main thread. A receiver that is not set is skipped.
//
// The plant care and field object handlers reach their receivers through the
// scene instead: a component that implements IPlantManager,
// IAccessoriesManager, INotificationManager, ICoupleMarket, IGardenCounters,
// ICoupleGrid, ITransplantAction or ISoundService (one header each, beside
// this one) registers itself with scene.SetInstance<I>(this) when it wakes and
// clears it when destroyed; the couple points go to access::IGardenScreen. A
// call to an interface nobody provides is skipped and logged once.

#include <cstdint>

#include "access/message_box.h"

namespace bloomlet::garden {

using access::IMessageBox;

// The garden screen controller.
class IGardenScreen {
 public:
  virtual ~IGardenScreen() = default;
  virtual void LoadGarden() = 0;
  virtual void UpdateGardenRewardCount() = 0;
  virtual void UpdateGardenPoint() = 0;
  virtual void CheckPage2Garden() = 0;
  virtual void RestoreLogin() = 0;
};

// The garden's background picture.
class IBackgroundManager {
 public:
  virtual ~IBackgroundManager() = default;
  virtual void ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) = 0;
};

// The care action controller.
class IActionManager {
 public:
  virtual ~IActionManager() = default;
  virtual void EnableOneTouch(bool enable) = 0;
  virtual void ResetActionState() = 0;
};

// The login server client.
class ILoginServerClient {
 public:
  virtual ~ILoginServerClient() = default;
  virtual void DisconnectFromServer() = 0;
};

// The receivers of one scene; any may be null.
struct GardenReceivers {
  IGardenScreen* gardenScreen = nullptr;
  IBackgroundManager* backgroundManager = nullptr;
  IActionManager* actionManager = nullptr;
  IMessageBox* messageBox = nullptr;
  ILoginServerClient* loginServer = nullptr;
};

}  // namespace bloomlet::garden

// The daily love check: its state (73), a partner's heart (74), a reward
// (75) and the shared message (76). Texts arrive in code page 874.

#include "garden_protocol/daily_mark_handlers.h"

#include <cstdint>
#include <string>

#include "access/dz_server_info.h"
#include "access/i_couple_point_view.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_mark_manager.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/mark_bank_gacha_messages.h"
#include "net/helper.h"

namespace bloomlet::garden {

namespace {

constexpr std::uint8_t kMale = 1;
constexpr std::uint8_t kFemale = 2;

// Returns true once the refusal has been handed to Apply, and the caller must then stop before
// using the rest of the answer. The prefix is captured as a pointer, so it has to be a string
// literal or live as long as the lambda.
bool Refused(GardenServerManager& garden, const GardenMessage& message, std::uint8_t result,
             const char* prefix) {
  if (result == 0) {
    return false;
  }
  garden.Apply(message,
               [&garden, result, prefix] { garden.ShowMessage(WithCode(prefix, result), true); });
  return true;
}

void LoadMarkData(engine::Scene& scene) {
  scene.Use<IMarkManager>([](IMarkManager& mark) { mark.LoadMarkData(); });
}

}  // namespace

void GardenPacket73_ReceiveMarkInfo(GardenServerManager& garden, GardenMessage& message) {
  wire::ReceiveMarkInfoAnswer answer;
  Read(message.reader, answer);
  if (Refused(garden, message, answer.result, "[Garden Server] [Mark Info] Code ")) {
    return;
  }
  // The text is converted before the action is made, so gardenInfo receives the converted string
  // and never the raw code page bytes.
  const std::string text = net::Helper::ConvertFromThaiString(answer.szDailyMarkMsg);
  garden.Apply(message, [&garden, answer, text] {
    UserGardenInfo& info = garden.gardenInfo;
    info.byMaleState = answer.byMaleState;
    info.byFemaleState = answer.byFemaleState;
    info.byDay = answer.byDay;
    info.szDailyMarkMsg = text;
  });
}

void GardenPacket74_MarkAddHeart(GardenServerManager& garden, GardenMessage& message) {
  wire::MarkAddHeartAnswer answer;
  Read(message.reader, answer);
  if (Refused(garden, message, answer.result, "[Garden Server] [Mark Add] Code ")) {
    return;
  }
  garden.Apply(message, [&garden, answer] {
    UserGardenInfo& info = garden.gardenInfo;
    // Only the state of the partner named by byGender is set to 0; the other one keeps its value.
    // Any gender besides these two leaves gardenInfo as it was, though the animation call below is
    // still made.
    if (answer.byGender == kFemale) {
      info.byFemaleState = 0;
      info.byDay = answer.byDay;
    } else if (answer.byGender == kMale) {
      info.byMaleState = 0;
      info.byDay = answer.byDay;
    }
    garden.scene().Use<IMarkManager>([&answer](IMarkManager& mark) {
      mark.PlayMarkAnimation(answer.byGender);
      // Reloading comes after the state and day are written, so the manager cannot load the old
      // ones from gardenInfo.
      mark.LoadMarkData();
    });
  });
}

void GardenPacket75_MarkReward(GardenServerManager& garden, GardenMessage& message) {
  wire::MarkRewardPush push;
  Read(message.reader, push);
  if (Refused(garden, message, push.result, "[Garden Server] [Mark Message] Code ")) {
    return;
  }
  garden.Apply(message, [&garden, push] {
    engine::Scene& scene = garden.scene();
    // Item 0 stands for couple points, with the quantity as their number: ID 0 with quantity 50
    // adds 50 to dwCoupleExp, while ID 12 with quantity 3 puts three of item 12 into the bag.
    if (push.wItemID != 0) {
      AddToBagAndSort(garden.myManagement, push.wItemID, push.wItemQty);
    } else {
      // The lock ends with this block, so it is no longer held when the view is updated. Without a
      // profile the points are skipped, but the view is still asked to update.
      if (access::DZServerInfo* profile = garden.Profile()) {
        const auto lock = profile->Lock();
        profile->userInfo.dwCoupleExp += push.wItemQty;
      }
      scene.Use<access::ICouplePointView>(
          [](access::ICouplePointView& view) { view.UpdateCouplePoint(); });
    }
    // The manager is told of both sorts of reward, so it must expect an item ID of 0.
    scene.Use<IMarkManager>(
        [&push](IMarkManager& mark) { mark.ReceiveMarkReward(push.wItemID, push.wItemQty); });
  });
}

void GardenPacket76_EditDailyMarkMessage(GardenServerManager& garden, GardenMessage& message) {
  wire::EditDailyMarkMessageAnswer answer;
  Read(message.reader, answer);
  if (Refused(garden, message, answer.result, "[Garden Server] [Mark Message] Code ")) {
    return;
  }
  const std::string text = net::Helper::ConvertFromThaiString(answer.szDailyMarkMsg);
  garden.Apply(message, [&garden, text] {
    // The message has to be stored before LoadMarkData runs, or the reload would come too early
    // for the new text.
    garden.gardenInfo.szDailyMarkMsg = text;
    LoadMarkData(garden.scene());
  });
}

}  // namespace bloomlet::garden

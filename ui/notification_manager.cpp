/*
 * Schedules phone reminders and remembers their ids so they can be cancelled later. Water and dust
 * delays come from the position in the server's 10-minute cycle, while the herb delays are fixed.
 * Each Add method builds a key and a text for Schedule, which sends the reminder and stores its id
 * under that key. The matching Remove method must build the same key, because Cancel finds the id
 * only through it.
 */
#include "ui/notification_manager.h"

#include <chrono>
#include <ctime>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/notifications.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::ui {
namespace {

constexpr int kDustMark = 4860;
constexpr int kWaterEarlyMark = 4260;
constexpr int kWaterLateFrom = 300;
constexpr int kRosemarySeconds = 440;
constexpr int kSpearmintSeconds = 1400;
constexpr int kPeppermintSeconds = 7640;

// Pages count from 0 in code and from 1 in the text: page 0 reads "1". The keys keep the 0-based
// number.
std::string PageText(std::uint8_t page) {
  return std::to_string(static_cast<int>(page) + 1);
}

}  // namespace

void NotificationManager::OnAwake() {
  scene().Provide<garden::INotificationManager>(this);
  scene().Provide<garden::IHerbReminders>(this);
}

// Withdraws both interfaces given out in OnAwake, so the scene does not go on handing out a
// destroyed object.
void NotificationManager::OnDestroyed() {
  scene().Withdraw<garden::INotificationManager>(this);
  scene().Withdraw<garden::IHerbReminders>(this);
}

void NotificationManager::Start() {
  // The channel id must be the one FireNotification sends with.
  scene().notifications().RegisterChannel(engine::NotificationChannel{
      .id = kChannelId,
      .name = "VEX Garden",
      .description = "VEX TWF Notifications",
      .importance = engine::NotificationImportance::High,
  });
}

void NotificationManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && scene().application().isMobile()) {
    scene().notifications().RemoveShown();
  }
}

// Aims at a fixed moment after the last 10-minute mark, so the delay shrinks as r grows. From r =
// 300 on, the target is 600 seconds later: r = 299 gives 4260 - 299 = 3961, r = 300 gives 4860 -
// 300 = 4560. In that second half the result equals DustDelay.
int NotificationManager::WaterDelay(int r) {
  return r >= kWaterLateFrom ? kDustMark - r : kWaterEarlyMark - r;
}

int NotificationManager::DustDelay(int r) {
  return kDustMark - r;
}

// Without a garden manager the offset stays 0 and the device clock counts alone. The result lies
// between 0 and 599: a server time of 14:37:25 gives 7 * 60 + 25 = 445. The % 60 folds a leap
// second, 60, back to 0.
int NotificationManager::SecondsPastCycle() const {
  std::int32_t offset = 0;
  if (const auto* garden = garden::GardenServerManager::Instance(scene())) {
    offset = garden->timeDiffSeconds;
  }
  const std::time_t serverNow =
      std::chrono::system_clock::to_time_t(scene().clock().Now()) + offset;
  std::tm local{};
  localtime_r(&serverNow, &local);
  return (local.tm_min % 10) * 60 + local.tm_sec % 60;
}

// User 42 and page 0 give "42_water_0". Ids already stored on a device are found by this exact
// form, so changing it would leave them out of reach of Cancel.
std::string NotificationManager::WaterKey(std::uint32_t userSN, std::uint8_t page) {
  return std::to_string(userSN) + "_water_" + std::to_string(page);
}

std::string NotificationManager::DustKey(std::uint32_t userSN, std::uint8_t page) {
  return std::to_string(userSN) + "_dust_" + std::to_string(page);
}

void NotificationManager::AddWaterNotification(std::uint32_t userSN, const std::string& ign,
                                               std::uint8_t page) {
  Schedule(WaterKey(userSN, page),
           "[" + ign + "] (Page " + PageText(page) + ") Your plants are ready to be watered!",
           WaterDelay(SecondsPastCycle()));
}

void NotificationManager::AddDustNotification(std::uint32_t userSN, const std::string& ign,
                                              std::uint8_t page) {
  Schedule(DustKey(userSN, page),
           "[" + ign + "] (Page " + PageText(page) + ") Your plants are ready to be cleaned!",
           DustDelay(SecondsPastCycle()));
}

void NotificationManager::AddRosemaryNotification(std::uint32_t userSN, const std::string& ign) {
  Schedule(std::to_string(userSN) + "_rosemary",
           "[" + ign + "] Your Rosemary are ready to be harvested!", kRosemarySeconds);
}

void NotificationManager::AddSpearmintNotification(std::uint32_t userSN, const std::string& ign) {
  Schedule(std::to_string(userSN) + "_spearmint",
           "[" + ign + "] Your Spearmint are ready to be harvested!", kSpearmintSeconds);
}

void NotificationManager::AddPeppermintNotification(std::uint32_t userSN, const std::string& ign) {
  Schedule(std::to_string(userSN) + "_peppermint",
           "[" + ign + "] Your Peppermint are ready to be harvested!", kPeppermintSeconds);
}

void NotificationManager::RemoveWaterNotification(std::uint32_t userSN, std::uint8_t page) {
  Cancel(WaterKey(userSN, page));
}

void NotificationManager::RemoveDustNotification(std::uint32_t userSN, std::uint8_t page) {
  Cancel(DustKey(userSN, page));
}

void NotificationManager::RemoveRosemaryNotification(std::uint32_t userSN) {
  Cancel(std::to_string(userSN) + "_rosemary");
}

void NotificationManager::RemoveSpearmintNotification(std::uint32_t userSN) {
  Cancel(std::to_string(userSN) + "_spearmint");
}

void NotificationManager::RemovePeppermintNotification(std::uint32_t userSN) {
  Cancel(std::to_string(userSN) + "_peppermint");
}

// Sends first, because the id to store exists only once the reminder has been sent.
int NotificationManager::Schedule(const std::string& key, const std::string& text, int seconds) {
  const int id = FireNotification(text, seconds);
  // 0: not sent (logged); the id stored before stays.
  if (id != 0) {
    scene().settings().SetInt(key, id);
  }
  return id;
}

int NotificationManager::FireNotification(const std::string& szMsg, int seconds) {
  return scene().notifications().Send(engine::Notification{
      .channelId = kChannelId,
      .title = kTitle,
      .text = szMsg,
      .fireTime = scene().clock().Now() + std::chrono::seconds(seconds),
  });
}

void NotificationManager::Cancel(const std::string& key) {
  engine::StoredSettings& settings = scene().settings();
  // ID_NOT_FOUND doubles as the default for a missing key, so cancelling a reminder that was never
  // stored does nothing.
  const std::int32_t id = settings.GetInt(key, ID_NOT_FOUND);
  if (id == ID_NOT_FOUND) {
    return;
  }
  scene().notifications().Cancel(id);
  // Dropping the key makes a second Cancel for it return early.
  settings.DeleteKey(key);
}

}  // namespace bloomlet::ui

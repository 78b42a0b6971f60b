#pragma once

#include <cstdint>
#include <string>

#include "engine/singleton.h"
#include "garden_protocol/i_herb_reminders.h"
#include "garden_protocol/i_notification_manager.h"

namespace bloomlet::ui {

// Reminders on the phone: plants of a page to water or clean again, and the
// secret garden's herbs ready to harvest. The id of each scheduled reminder
// is kept in stored settings under the user's serial number, so that a later
// run can cancel it. Main thread only.
class NotificationManager : public engine::Singleton<NotificationManager>,
                            public garden::INotificationManager,
                            public garden::IHerbReminders {
 public:
  static constexpr std::int32_t ID_NOT_FOUND = -65536;
  static constexpr const char* kChannelId = "vex_twf_notification";
  static constexpr const char* kTitle = "VEX Garden";

  void AddWaterNotification(std::uint32_t userSN, const std::string& ign,
                            std::uint8_t page) override;
  void AddDustNotification(std::uint32_t userSN, const std::string& ign,
                           std::uint8_t page) override;
  void AddRosemaryNotification(std::uint32_t userSN, const std::string& ign) override;
  void AddSpearmintNotification(std::uint32_t userSN, const std::string& ign) override;
  void AddPeppermintNotification(std::uint32_t userSN, const std::string& ign) override;
  void RemoveWaterNotification(std::uint32_t userSN, std::uint8_t page) override;
  void RemoveDustNotification(std::uint32_t userSN, std::uint8_t page) override;
  void RemoveRosemaryNotification(std::uint32_t userSN) override;
  void RemoveSpearmintNotification(std::uint32_t userSN) override;
  void RemovePeppermintNotification(std::uint32_t userSN) override;

  static int MinutesToSeconds(int min) { return min * 60; }
  // Seconds until the reminder, for `r` seconds past the server's last
  // 10-minute mark.
  static int WaterDelay(int r);
  static int DustDelay(int r);
  // Seconds past the last 10-minute mark of the garden server's clock.
  int SecondsPastCycle() const;

  static std::string WaterKey(std::uint32_t userSN, std::uint8_t page);
  static std::string DustKey(std::uint32_t userSN, std::uint8_t page);

  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  // Sends the reminder and stores its id under `key`; returns the id, 0 when
  // it could not be sent (then nothing is stored).
  int Schedule(const std::string& key, const std::string& text, int seconds);
  int FireNotification(const std::string& szMsg, int seconds);
  void Cancel(const std::string& key);
};

}  // namespace bloomlet::ui

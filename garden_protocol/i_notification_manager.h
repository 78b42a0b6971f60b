#pragma once

#include <cstdint>
#include <string>

namespace bloomlet::garden {

// The care reminders on the phone, per garden page. Main thread.
class INotificationManager {
 public:
  virtual ~INotificationManager() = default;
  virtual void AddWaterNotification(std::uint32_t userSN, const std::string& ign,
                                    std::uint8_t page) = 0;
  virtual void AddDustNotification(std::uint32_t userSN, const std::string& ign,
                                   std::uint8_t page) = 0;
  virtual void RemoveWaterNotification(std::uint32_t userSN, std::uint8_t page) = 0;
  virtual void RemoveDustNotification(std::uint32_t userSN, std::uint8_t page) = 0;
};

}  // namespace bloomlet::garden

#pragma once

#include <cstdint>
#include <string>

namespace bloomlet::garden {

// The reminders on the phone that a kind of herb is ripe. Main thread.
class IHerbReminders {
 public:
  virtual ~IHerbReminders() = default;
  virtual void AddRosemaryNotification(std::uint32_t userSN, const std::string& ign) = 0;
  virtual void AddSpearmintNotification(std::uint32_t userSN, const std::string& ign) = 0;
  virtual void AddPeppermintNotification(std::uint32_t userSN, const std::string& ign) = 0;
  virtual void RemoveRosemaryNotification(std::uint32_t userSN) = 0;
  virtual void RemoveSpearmintNotification(std::uint32_t userSN) = 0;
  virtual void RemovePeppermintNotification(std::uint32_t userSN) = 0;
};

}  // namespace bloomlet::garden

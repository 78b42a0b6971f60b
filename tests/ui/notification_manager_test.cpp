/*
 * Checks the reminders that NotificationManager schedules: their firing times, texts, stored ids,
 * removal and clearing. Each add schedules a notification and stores its id in the settings under
 * a key such as "7_water_1", made of the number passed in, the kind and, for water and dust, the
 * page. The tests follow that key to the scheduled entry, and removal uses it too. The manager
 * must have started before an add can succeed, which the last test shows from the other side.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/notifications.h"
#include "garden_protocol/garden_server_manager.h"
#include "ui/notification_manager.h"
#include "ui_fixture.h"

namespace bloomlet::ui {
namespace {

// Sets the clock to 9:30 and runs one frame, so the manager has started and its channel exists
// before a test body runs.
class NotificationManagerTest : public UiTest {
 protected:
  NotificationManagerTest() {
    engine::Node& root = scene_.CreateNode("Garden");
    garden_ = &root.AddComponent<garden::GardenServerManager>();
    manager_ = &root.AddComponent<NotificationManager>();
    SetLocalTime(9, 30, 0);
    scene_.Frame(0);
  }

  // The phone's clock reads this local time of day today.
  void SetLocalTime(int hour, int minute, int second) {
    // Only the date comes from the real clock; the time of day is replaced below, so results do
    // not depend on when the tests run.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies, rather than
    // keeping the flag of the present moment.
    local.tm_isdst = -1;
    scene_.clock().SetWallTime(std::chrono::system_clock::from_time_t(std::mktime(&local)));
  }

  // Seconds from now until the scheduled notification stored under `key`.
  long long DelayOf(const std::string& key) {
    // A missing key reads as 0 and is then looked up like an id.
    const auto* entry = scene_.notifications().FindScheduled(scene_.settings().GetInt(key, 0));
    if (entry == nullptr) {
      // ADD_FAILURE marks the test failed and lets the function go on to return a value, which the
      // ASSERT macros cannot do in a function that is not void.
      ADD_FAILURE() << "nothing scheduled under " << key;
      return -1;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(entry->notification.fireTime -
                                                            scene_.clock().Now())
        .count();
  }

  // Gives the tests access to the time difference between phone and server.
  garden::GardenServerManager* garden_ = nullptr;
  NotificationManager* manager_ = nullptr;
};

// A local time on the phone, the server's lead over it in seconds, and the delays expected for
// water and dust.
struct CycleCase {
  int hour, minute, second;
  std::int32_t timeDiffSeconds;
  long long water, dust;
};

// In server time, the dust reminder fires at 13:21:00 in every row. Water fires then too from
// minute 5 on, but at 13:11:00 before it: at 12:03:00 that is 4080 s for water and 4680 s for
// dust. The rows at 12:04:59 and 12:05:00 hold the two sides of that edge. In the last row
// 12:04:30 plus 180 s is 12:07:30, so the delays equal those of the first row.
TEST_F(NotificationManagerTest, WaterAndDustFollowTheServersTenMinuteCycle) {
  const CycleCase cases[] = {
      {12, 7, 30, 0, 4410, 4410},
      {12, 3, 0, 0, 4080, 4680},
      {12, 5, 0, 0, 4560, 4560},
      {12, 4, 59, 0, 3961, 4561},
      // The phone is 3 minutes behind the server: server time 12:07:30.
      {12, 4, 30, 180, 4410, 4410},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                 std::to_string(c.second) + " +" + std::to_string(c.timeDiffSeconds));
    SetLocalTime(c.hour, c.minute, c.second);
    scene_.Frame(0);
    garden_->timeDiffSeconds = c.timeDiffSeconds;
    // Every row uses the same keys; each add stores a new id there, so DelayOf reads this row's
    // reminder and not an earlier one.
    manager_->AddWaterNotification(7, "romeo", 1);
    manager_->AddDustNotification(7, "romeo", 1);
    EXPECT_EQ(DelayOf("7_water_1"), c.water);
    EXPECT_EQ(DelayOf("7_dust_1"), c.dust);
  }
}

// Pages count from 0 in the calls and keys but from 1 in the text: page 0 is stored under
// "42_water_0" and shown as "(Page 1)".
TEST_F(NotificationManagerTest, ReminderCarriesChannelTitleTextAndShowsTheFirstPageAsOne) {
  manager_->AddWaterNotification(42, "romeo", 0);
  manager_->AddDustNotification(42, "juliet", 1);
  const auto& scheduled = scene_.notifications().scheduled();
  // Stops the test here if an entry is missing, since the lines below index into the list.
  ASSERT_EQ(scheduled.size(), 2U);
  EXPECT_EQ(scheduled[0].notification.channelId, "vex_twf_notification");
  EXPECT_EQ(scheduled[0].notification.title, "VEX Garden");
  EXPECT_EQ(scheduled[0].notification.text,
            "[romeo] (Page 1) Your plants are ready to be watered!");
  EXPECT_EQ(scheduled[1].notification.text,
            "[juliet] (Page 2) Your plants are ready to be cleaned!");
  EXPECT_EQ(scene_.settings().GetInt("42_water_0", 0), scheduled[0].id);
  EXPECT_EQ(scene_.settings().GetInt("42_dust_1", 0), scheduled[1].id);

  const engine::NotificationChannel* channel =
      scene_.notifications().FindChannel("vex_twf_notification");
  // The pointer is used right after, so a missing channel must end the test.
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->name, "VEX Garden");
  EXPECT_EQ(channel->description, "VEX TWF Notifications");
  EXPECT_EQ(channel->importance, engine::NotificationImportance::High);
}

TEST_F(NotificationManagerTest, HerbsFireAfterTheirGrowingTimes) {
  manager_->AddRosemaryNotification(5, "romeo");
  manager_->AddSpearmintNotification(5, "romeo");
  manager_->AddPeppermintNotification(5, "romeo");
  EXPECT_EQ(DelayOf("5_rosemary"), 440);
  EXPECT_EQ(DelayOf("5_spearmint"), 1400);
  EXPECT_EQ(DelayOf("5_peppermint"), 7640);
  EXPECT_EQ(scene_.notifications()
                .FindScheduled(scene_.settings().GetInt("5_spearmint"))
                ->notification.text,
            "[romeo] Your Spearmint are ready to be harvested!");
}

// The page is part of the key, so removing page 0 leaves the reminder of page 1 alone.
TEST_F(NotificationManagerTest, RemoveCancelsTheStoredReminderAndForgetsItsId) {
  manager_->AddWaterNotification(9, "romeo", 0);
  manager_->AddWaterNotification(9, "romeo", 1);
  manager_->RemoveWaterNotification(9, 0);
  EXPECT_FALSE(scene_.settings().HasKey("9_water_0"));
  ASSERT_EQ(scene_.notifications().scheduled().size(), 1U);
  EXPECT_EQ(scene_.notifications().scheduled()[0].id, scene_.settings().GetInt("9_water_1"));
}

// Each removal misses the stored "9_dust_0" in one way: another page, another number, another
// kind.
TEST_F(NotificationManagerTest, RemoveWithNothingStoredCancelsNothing) {
  manager_->AddDustNotification(9, "romeo", 0);
  manager_->RemoveDustNotification(9, 1);
  manager_->RemoveDustNotification(10, 0);
  manager_->RemovePeppermintNotification(9);
  EXPECT_EQ(scene_.notifications().scheduled().size(), 1U);
  EXPECT_TRUE(scene_.settings().HasKey("9_dust_0"));
}

// The key holds one id, the newest, while both reminders stay scheduled.
TEST_F(NotificationManagerTest, AnAddReplacesTheStoredIdAndKeepsTheEarlierReminder) {
  manager_->AddRosemaryNotification(3, "romeo");
  const int first = scene_.settings().GetInt("3_rosemary");
  manager_->AddRosemaryNotification(3, "romeo");
  EXPECT_NE(scene_.settings().GetInt("3_rosemary"), first);
  EXPECT_EQ(scene_.notifications().scheduled().size(), 2U);
}

TEST_F(NotificationManagerTest, RegainingFocusOnAPhoneClearsTheShownReminders) {
  manager_->AddRosemaryNotification(3, "romeo");
  // 450 steps of one second pass the 440 s of rosemary, so the reminder has fired and is shown.
  for (int i = 0; i < 450; ++i) {
    scene_.Frame(1);
  }
  ASSERT_EQ(scene_.notifications().shown().size(), 1U);
  // Focus has to be lost first so that the next line is a real return.
  scene_.SetApplicationFocus(false);
  scene_.SetApplicationFocus(true);
  EXPECT_EQ(scene_.notifications().shown().size(), 1U) << "not a phone";

  // The same loss and return of focus now clears the list, so the platform alone makes the
  // difference.
  scene_.application().SetPlatform(engine::Platform::Android);
  scene_.SetApplicationFocus(false);
  scene_.SetApplicationFocus(true);
  EXPECT_TRUE(scene_.notifications().shown().empty());
}

}  // namespace
}  // namespace bloomlet::ui

namespace bloomlet::ui {
namespace {

// Uses UiTest directly because the fixture above runs a frame, which would start the manager.
TEST_F(UiTest, AReminderThatCouldNotBeSentKeepsNoId) {
  // Not started yet: its channel is not registered.
  auto& manager = scene_.CreateNode("Garden").AddComponent<NotificationManager>();
  manager.AddWaterNotification(7, "romeo", 0);
  EXPECT_TRUE(scene_.notifications().scheduled().empty());
  // With no id stored, a later removal finds nothing to cancel.
  EXPECT_FALSE(scene_.settings().HasKey("7_water_0"));
}

}  // namespace
}  // namespace bloomlet::ui

// The secret garden's herb reminders: one per herb, each with its own text,
// key and growing time, cancelled one by one.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/clock.h"
#include "engine/notifications.h"
#include "garden_protocol/garden_server_manager.h"
#include "ui/notification_manager.h"
#include "ui_fixture.h"

namespace bloomlet::ui {
namespace {

// Puts the notification manager on the same node as a garden server manager and starts it, so that
// each test can add reminders at once.
class HerbReminders : public UiTest {
 protected:
  HerbReminders() {
    engine::Node& root = scene_.CreateNode("Garden");
    root.AddComponent<garden::GardenServerManager>();
    manager_ = &root.AddComponent<NotificationManager>();
    scene_.clock().SetWallTime(scene_.clock().Now());
    // The manager registers its notification channel when it starts, which takes a frame. Without
    // it a reminder is not scheduled and no id is stored.
    scene_.Frame(0);
  }

  // Points into the scene, which holds the component.
  NotificationManager* manager_ = nullptr;
};

// One row for each herb. The two functions wrap methods with different names, so the same loops
// can drive them all.
struct HerbCase {
  const char* herb;
  std::function<void(NotificationManager&)> add;
  std::function<void(NotificationManager&)> remove;
  // The settings key under which the reminder's id is stored: the number passed to the add call,
  // then the herb.
  const char* key;
  const char* text;
  // The delay from adding to firing; 7640 is 2 h 7 min 20 s.
  long long seconds;
};

// All three reminders are added before any is checked or removed, so one herb overwriting or
// cancelling another would show.
TEST_F(HerbReminders, EachHerbHasItsTextKeyAndTimeAndIsCancelledAlone) {
  const HerbCase cases[] = {
      {"rosemary", [](NotificationManager& m) { m.AddRosemaryNotification(31, "juliet"); },
       [](NotificationManager& m) { m.RemoveRosemaryNotification(31); }, "31_rosemary",
       "[juliet] Your Rosemary are ready to be harvested!", 440},
      {"spearmint", [](NotificationManager& m) { m.AddSpearmintNotification(31, "juliet"); },
       [](NotificationManager& m) { m.RemoveSpearmintNotification(31); }, "31_spearmint",
       "[juliet] Your Spearmint are ready to be harvested!", 1400},
      {"peppermint", [](NotificationManager& m) { m.AddPeppermintNotification(31, "juliet"); },
       [](NotificationManager& m) { m.RemovePeppermintNotification(31); }, "31_peppermint",
       "[juliet] Your Peppermint are ready to be harvested!", 7640},
  };
  for (const HerbCase& c : cases) {
    c.add(*manager_);
  }
  for (const HerbCase& c : cases) {
    SCOPED_TRACE(c.herb);
    // The settings hold only the id; the reminder itself is looked up by that id.
    const engine::Notifications::Entry* entry =
        scene_.notifications().FindScheduled(scene_.settings().GetInt(c.key, 0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->notification.text, c.text);
    EXPECT_EQ(entry->notification.title, "VEX Garden");
    EXPECT_EQ(entry->notification.channelId, "vex_twf_notification");
    // No frame runs between adding and checking, so the difference is the full delay.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(entry->notification.fireTime -
                                                               scene_.clock().Now())
                  .count(),
              c.seconds);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].herb);
    cases[i].remove(*manager_);
    EXPECT_FALSE(scene_.settings().HasKey(cases[i].key));
    // One fewer after each removal: with three herbs, 2, then 1, then 0 remain.
    EXPECT_EQ(scene_.notifications().scheduled().size(), std::size(cases) - i - 1);
    // Only the herbs after this one are checked, as the earlier ones are already removed.
    for (std::size_t later = i + 1; later < std::size(cases); ++later) {
      EXPECT_TRUE(scene_.settings().HasKey(cases[later].key));
    }
  }
}

}  // namespace
}  // namespace bloomlet::ui

#pragma once

#include <string>
#include <vector>

#include "engine/clock.h"

namespace bloomlet::engine {

enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
  std::string channelId;
  std::string title;
  std::string text;
  Clock::WallTime fireTime;
};

// Local notifications. The headless backend keeps an inspectable schedule:
// a notification moves from scheduled() to shown() in the first frame whose
// wall clock has reached its fire time.
class Notifications {
 public:
  struct Entry {
    int id = 0;
    Notification notification;
  };

  explicit Notifications(const Clock& clock) : clock_(clock) {}

  // Registers or replaces the channel with that id.
  void RegisterChannel(NotificationChannel channel);
  const NotificationChannel* FindChannel(const std::string& id) const;

  // The new notification's id (from 1 up), or 0 (logged) when its channel is
  // not registered.
  int Send(Notification notification);
  // Cancels the scheduled notification with `id` and removes it from the
  // shown ones; false when there was none.
  bool Cancel(int id);
  // Removes every shown notification.
  void RemoveShown();

  const std::vector<Entry>& scheduled() const { return scheduled_; }
  const std::vector<Entry>& shown() const { return shown_; }
  const Entry* FindScheduled(int id) const;

  // Frame step: shows the due notifications, earliest first.
  void Fire();

 private:
  const Clock& clock_;
  std::vector<NotificationChannel> channels_;
  std::vector<Entry> scheduled_;
  std::vector<Entry> shown_;
  int nextId_ = 1;
};

}  // namespace bloomlet::engine

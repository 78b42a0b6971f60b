/*
 * Keeps the registered channels and carries notifications through two lists. Send checks the
 * channel and appends to scheduled_, Fire moves entries whose fire time has come to shown_, and
 * Cancel looks in both lists by id. A channel has to be registered before a notification is sent
 * to it.
 */
#include "engine/notifications.h"

#include <algorithm>

#include "base/log.h"

namespace bloomlet::engine {

void Notifications::RegisterChannel(NotificationChannel channel) {
  for (NotificationChannel& c : channels_) {
    if (c.id == channel.id) {
      c = std::move(channel);
      return;
    }
  }
  channels_.push_back(std::move(channel));
}

// The pointer leads into channels_, so it holds until a RegisterChannel call that makes the vector
// grow.
const NotificationChannel* Notifications::FindChannel(const std::string& id) const {
  for (const NotificationChannel& c : channels_) {
    if (c.id == id) {
      return &c;
    }
  }
  return nullptr;
}

int Notifications::Send(Notification notification) {
  if (FindChannel(notification.channelId) == nullptr) {
    Log::Error("Notification channel \"" + notification.channelId + "\" is not registered");
    return 0;
  }
  // Taken after the channel check, so a refused notification uses up no id.
  const int id = nextId_++;
  scheduled_.push_back(Entry{id, std::move(notification)});
  return id;
}

bool Notifications::Cancel(int id) {
  const auto matches = [id](const Entry& e) { return e.id == id; };
  const std::size_t removed = std::erase_if(scheduled_, matches) + std::erase_if(shown_, matches);
  return removed > 0;
}

void Notifications::RemoveShown() {
  shown_.clear();
}

const Notifications::Entry* Notifications::FindScheduled(int id) const {
  for (const Entry& e : scheduled_) {
    if (e.id == id) {
      return &e;
    }
  }
  return nullptr;
}

void Notifications::Fire() {
  if (scheduled_.empty()) {
    return;
  }
  const Clock::WallTime now = clock_.Now();
  std::vector<Entry> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->notification.fireTime <= now) {
      due.push_back(std::move(*it));
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  // Entries with equal fire times keep the order in which they were sent.
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  for (Entry& e : due) {
    shown_.push_back(std::move(e));
  }
}

}  // namespace bloomlet::engine

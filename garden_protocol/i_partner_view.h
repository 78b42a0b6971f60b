#pragma once

#include <cstdint>

namespace bloomlet::garden {

// What the garden screen shows of the partner: whether they are in the
// garden and what they hold. Changes no record. Main thread.
class IPartnerView {
 public:
  virtual ~IPartnerView() = default;
  // The number of the couple's partners in the garden, this user included.
  virtual void ObserverCount(std::uint8_t byObserverCount) = 0;
  // The partner's relayed UserAction: its kind (USERACTION_*), whether it
  // shows or hides, and its id (an ACTION_* for a tool).
  virtual void PartnerUserAction(std::uint8_t action, bool show, std::uint8_t id) = 0;
};

}  // namespace bloomlet::garden

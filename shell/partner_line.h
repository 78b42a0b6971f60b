#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "garden_protocol/i_partner_view.h"

namespace bloomlet::engine {
class Image;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::shell {

// The partner on the garden screen: their name, whether they are in the
// garden, and what they hold, from the observer count and their relayed
// user actions.
class PartnerLine : public engine::Component, public garden::IPartnerView {
 public:
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtPresence;
  engine::Ref<engine::Text> txtHolding;
  // Lit while the partner is in the garden.
  engine::Ref<engine::Image> presenceDot;

  bool partnerPresent() const { return present_; }
  // The tool in the partner's hand, 0 for none.
  std::uint8_t partnerTool() const { return tool_; }

  // garden::IPartnerView
  void ObserverCount(std::uint8_t byObserverCount) override;
  void PartnerUserAction(std::uint8_t action, bool show, std::uint8_t id) override;

  // Nothing known of the partner (a new garden load).
  void Forget();

  // "Water", "Bug hammer", …; empty for none or an unknown id.
  static std::string ToolWords(std::uint8_t actionId);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
  std::string PartnerName() const;

  bool known_ = false;
  bool present_ = false;
  std::uint8_t tool_ = 0;
  // The USERACTION_* kind carried while carryingSomething_.
  std::uint8_t carrying_ = 0;
  bool carryingSomething_ = false;
};

}  // namespace bloomlet::shell

#include "shell/partner_line.h"

#include "access/dz_server_info.h"
#include "engine/color.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_actions.h"

namespace bloomlet::shell {

namespace {

constexpr engine::Color kPresent = engine::Color::FromBytes(92, 184, 92);
constexpr engine::Color kAway = engine::Color::FromBytes(170, 160, 165);

void SetWords(const engine::Ref<engine::Text>& text, const std::string& words) {
  if (text && text->text() != words) {
    text->SetText(words);
  }
}

}  // namespace

void PartnerLine::Awake() {
  scene().Provide<garden::IPartnerView>(this);
  Refresh();
}

void PartnerLine::OnDestroy() {
  scene().Withdraw<garden::IPartnerView>(this);
}

std::string PartnerLine::ToolWords(std::uint8_t actionId) {
  switch (actionId) {
    case garden::ACTION_SOW:
      return "Seeds";
    case garden::ACTION_TRANSPLANT:
      return "Move";
    case garden::ACTION_HARVEST:
      return "Harvest";
    case garden::ACTION_WATER:
      return "Water";
    case garden::ACTION_FERTILIZER:
      return "Fertilizer";
    case garden::ACTION_HAMMER:
      return "Bug hammer";
    case garden::ACTION_DUST:
      return "Duster";
    case garden::ACTION_NUTRIENTS:
      return "Nutrients";
    case garden::ACTION_REVIVAL:
      return "Revival";
    case garden::ACTION_ITEM:
      return "An item";
    case garden::ACTION_DELETE:
      return "Remove";
    case garden::ACTION_GACHAPON:
      return "Slot machine";
    default:
      return {};
  }
}

void PartnerLine::ObserverCount(std::uint8_t byObserverCount) {
  known_ = true;
  present_ = byObserverCount >= 2;
  if (!present_) {
    tool_ = 0;
    carryingSomething_ = false;
  }
  Refresh();
}

void PartnerLine::PartnerUserAction(std::uint8_t action, bool show, std::uint8_t id) {
  // Whoever acts is in the garden.
  known_ = true;
  present_ = true;
  if (action == garden::USERACTION_ACTION) {
    tool_ = show ? id : 0;
  } else if (action == garden::USERACTION_PLANT || action == garden::USERACTION_ACCESSORY) {
    carryingSomething_ = show;
    carrying_ = action;
  }
  Refresh();
}

void PartnerLine::Forget() {
  known_ = false;
  present_ = false;
  tool_ = 0;
  carryingSomething_ = false;
  Refresh();
}

std::string PartnerLine::PartnerName() const {
  if (const auto* profile = access::DZServerInfo::Instance(scene())) {
    const auto lock = profile->Lock();
    if (!profile->userInfo.szCoupleName.empty()) {
      return profile->userInfo.szCoupleName;
    }
  }
  return "Your partner";
}

void PartnerLine::Refresh() {
  SetWords(txtName, PartnerName());
  SetWords(txtPresence, !known_ ? "" : present_ ? "is in the garden" : "is away");
  std::string holding;
  if (present_ && carryingSomething_) {
    holding = carrying_ == garden::USERACTION_PLANT ? "Carrying a plant" : "Carrying an accessory";
  } else if (present_ && tool_ != 0) {
    const std::string tool = ToolWords(tool_);
    holding = tool.empty() ? "" : "Holding: " + tool;
  } else if (present_) {
    holding = "Empty-handed";
  }
  SetWords(txtHolding, holding);
  if (presenceDot) {
    presenceDot->SetColor(present_ ? kPresent : kAway);
  }
}

}  // namespace bloomlet::shell

/*
 * Shows the secret garden's help and, while forced is set, makes it a gate: closing it leads back
 * to the couple garden. ForceOpenHelp sets the flag and AcceptedSecretGardenUse clears it;
 * LoadPage reads it to decide on the accept button.
 */
#include "secret_garden/secret_help_manager.h"

#include "access/dz_server_info.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_requests.h"
#include "ui/i_garden_switch.h"

namespace bloomlet::secret_garden {

SecretHelpManager* SecretHelpManager::Instance(const engine::Scene& scene) {
  return scene.Instance<SecretHelpManager>();
}

void SecretHelpManager::Awake() {
  engine::ClaimInstance(*this, &isDuplicate_);
  // A duplicate provides nothing and, in OnDestroy, withdraws nothing, so its end leaves the
  // claimed instance registered.
  if (!isDuplicate_) {
    scene().Provide<garden::ISecretHelp>(this);
  }
}

void SecretHelpManager::OnDestroy() {
  if (!isDuplicate_) {
    scene().Withdraw<garden::ISecretHelp>(this);
    engine::ReleaseInstance(*this);
  }
}

bool SecretHelpManager::IsOpen() const {
  return help && help->activeSelf();
}

void SecretHelpManager::ForceOpenHelp() {
  // Set before opening, so that a page load during the opening already sees it.
  forced = true;
  OpenHelp(true);
}

void SecretHelpManager::AcceptedSecretGardenUse() {
  // Cleared before closing, or OpenHelp would treat the acceptance as a refusal and switch
  // gardens.
  forced = false;
  OpenHelp(false);
}

void SecretHelpManager::OpenHelp(bool open) {
  Help::OpenHelp(open);
  if (!open && forced) {
    // Without the terms accepted the secret garden is not for this user.
    forced = false;
    scene().Use<ui::IGardenSwitch>([](ui::IGardenSwitch& garden) { garden.EnterCoupleGarden(); });
  }
}

void SecretHelpManager::ResetHelp() {
  forced = false;
  // Goes straight to the base version, past the override that can switch gardens.
  Help::OpenHelp(false);
}

void SecretHelpManager::LoadPage() {
  Help::LoadPage();
  for (std::size_t page = 0; page < pageText.size(); ++page) {
    if (pageText[page]) {
      pageText[page]->SetActive(static_cast<std::int32_t>(page) == currentPage);
    }
  }
  if (btnAcceptSGUse) {
    // Pages count from zero: with maxPage 3 the button shows from currentPage 2.
    btnAcceptSGUse->SetActive(forced && currentPage >= maxPage - 1);
  }
}

void SecretHelpManager::AcceptSecretGardenUse() {
  auto* garden = garden::GardenServerManager::Instance(scene());
  const access::DZServerInfo* profile = garden != nullptr ? garden->Profile() : nullptr;
  if (profile == nullptr) {
    return;
  }
  std::uint8_t gender = 0;
  {
    // The lock covers only the read and is released before the request goes out.
    const auto lock = profile->Lock();
    gender = profile->userInfo.byUserGender;
  }
  scene().Use<garden::IGardenRequests>(
      [gender](garden::IGardenRequests& r) { r.SendAcceptUseSecretGarden(gender); });
}

}  // namespace bloomlet::secret_garden

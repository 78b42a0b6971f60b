// SecretCombine (60): what a mix made and spent, for this user's mix, the
// partner's (complete flag 0) and a refused one.
#include "garden_protocol/secret_mix_handlers.h"

#include <array>
#include <cstdint>
#include <utility>

#include "access/dz_server_info.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_secret_auto_mix.h"
#include "garden_protocol/i_secret_mix_screen.h"
#include "garden_protocol/i_secret_reward_display.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/secret_garden_messages.h"

namespace bloomlet::garden {

namespace {

constexpr std::uint8_t kMixModeProduct = 1;
constexpr std::uint8_t kMixModeManagement = 2;
// Any other byComplete value counts as not complete: the stock still changes, but no Dens are
// credited and no reward is shown.
constexpr std::uint8_t kComplete = 1;

// Picks the management bag for what a management mix made. An SN that neither passes here nor
// equals MIX_SEED is put in no bag by ApplyStock.
bool MakesManagementGood(std::uint32_t sn) {
  return goods::IsGrowthBooster(sn) || sn == goods::PAGE_GROWTH_2 || sn == goods::PAGE_GROWTH_1;
}

void CreditDens(const GardenServerManager& garden, std::uint32_t dens) {
  access::DZServerInfo* profile = garden.Profile();
  if (profile == nullptr) {
    // Without a profile there is no purse to credit, and the rest of the mix is still applied.
    return;
  }
  // Held to the end of the function, so the addition to the purse happens as one step under the
  // lock.
  const auto lock = profile->Lock();
  profile->userInfo.dwUserDen += dens;
}

// The bags take what the mix made and give up what it spent.
void ApplyStock(GardenServerManager& garden, const wire::SecretCombineAnswer& answer) {
  const bool complete = answer.byComplete == kComplete;
  if (answer.byType == kMixModeProduct) {
    // Not tied to the complete flag, so a partner's product mix fills the secret bag on this
    // screen too.
    AddToBag(garden.mySecretItem, answer.itemGained, answer.itemGainCount);
  } else if (answer.byType == kMixModeManagement) {
    // Dens go to the purse of the user whose mix it was; without the complete test, a partner's
    // mix would pay this user as well.
    if (complete && answer.denGained != 0) {
      CreditDens(garden, answer.denGained);
    }
    if (answer.itemGainCount != 0) {
      if (MakesManagementGood(answer.itemGained)) {
        AddToBag(garden.myManagement, answer.itemGained, answer.itemGainCount);
      } else if (answer.itemGained == goods::MIX_SEED) {
        AddToBag(garden.mySeed, answer.itemGained, 1);
      }
    }
  }
  const std::array<std::pair<std::uint32_t, std::uint32_t>, 3> spent{
      {{answer.dwItemA, answer.dwCountA},
       {answer.dwItemB, answer.dwCountB},
       {answer.dwItemC, answer.dwCountC}}};
  for (const auto& [sn, count] : spent) {
    // SN 0 marks an unused ingredient slot. With A and B set and C at 0, two kinds are taken from
    // the bag.
    if (sn != 0) {
      TakeFromBag(garden.mySecretItem, sn, count);
    }
  }
}

// A running optimized or auto sequence takes this user's answers itself.
bool GiveToRun(engine::Scene& scene, std::uint32_t itemSN, std::uint32_t count) {
  // The mix screen is asked first, and its running sequence ends the search, so one answer is
  // never counted by both sequences.
  if (ISecretMixScreen* mix = scene.Find<ISecretMixScreen>(); mix != nullptr && mix->bAutoMix()) {
    mix->GainReward(itemSN, count);
    return true;
  }
  if (ISecretAutoMix* autoMix = scene.Find<ISecretAutoMix>();
      autoMix != nullptr && autoMix->bAutoMix()) {
    autoMix->GainReward(itemSN, count);
    return true;
  }
  return false;
}

// Makes the same two checks as GiveToRun but hands nothing over, so the handler can also hold back
// its screen changes for a partner's answer.
bool RunGoing(engine::Scene& scene) {
  const ISecretMixScreen* mix = scene.Find<ISecretMixScreen>();
  const ISecretAutoMix* autoMix = scene.Find<ISecretAutoMix>();
  return (mix != nullptr && mix->bAutoMix()) || (autoMix != nullptr && autoMix->bAutoMix());
}

}  // namespace

void GardenPacket60_SecretCombine(GardenServerManager& garden, GardenMessage& message) {
  wire::SecretCombineAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    const std::uint8_t result = answer.result;
    garden.Apply(message, [&garden, result] {
      engine::Scene& scene = garden.scene();
      // The refused mix is cleared before the code is shown, and both kinds of sequence are then
      // stopped.
      scene.Use<ISecretMixScreen>([](ISecretMixScreen& mix) { mix.SecretMixReset(); });
      garden.ShowMessage(WithCode("[Garden Server] [Secret Combine] Code ", result), true);
      if (ISecretMixScreen* mix = scene.Find<ISecretMixScreen>()) {
        mix->StopAutoMix();
      }
      if (ISecretAutoMix* autoMix = scene.Find<ISecretAutoMix>()) {
        autoMix->StopAutoMix();
      }
    });
    return;
  }
  // The answer is captured by value, so the closure does not depend on this function's local.
  garden.Apply(message, [&garden, answer] {
    engine::Scene& scene = garden.scene();
    ApplyStock(garden, answer);
    const bool complete = answer.byComplete == kComplete;
    // While a sequence runs, a partner's answer changes the stock and nothing else; the reward
    // display and the menu reload are skipped for both partners' mixes.
    if (RunGoing(scene)) {
      if (complete) {
        if (answer.denGained != 0) {
          // Dens travel as SN 0 with the amount as the count: 500 Dens arrive as GainReward(0,
          // 500).
          GiveToRun(scene, 0, answer.denGained);
        } else {
          GiveToRun(scene, answer.itemGained, answer.itemGainCount);
        }
      }
      return;
    }
    if (complete) {
      scene.Use<ISecretRewardDisplay>([&answer](ISecretRewardDisplay& rewards) {
        // The two checks are independent, so a mix that gained both an item and Dens shows two
        // rewards.
        if (answer.itemGainCount != 0) {
          rewards.GainReward(true, 0, answer.itemGained, answer.itemGainCount, true);
        }
        if (answer.denGained != 0) {
          rewards.GainReward(true, 0, 0, answer.denGained, true);
        }
      });
      scene.Use<ISecretMixScreen>([](ISecretMixScreen& mix) { mix.SecretMixDone(); });
    } else {
      scene.Use<ISecretMixScreen>([](ISecretMixScreen& mix) { mix.SecretMixReset(); });
    }
    // Runs after both the done and the reset path, so the menu is loaded once the bags have
    // changed.
    scene.Use<ISecretMixScreen>([](ISecretMixScreen& mix) { mix.LoadMixMenu(); });
  });
}

}  // namespace bloomlet::garden

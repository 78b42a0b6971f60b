#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "data/secret_mix_table.h"
#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "garden_protocol/i_secret_mix_screen.h"
#include "secret_garden/secret_digit_row.h"
#include "secret_garden/secret_mix_item.h"
#include "secret_garden/secret_mix_run.h"

namespace bloomlet::engine {
class Button;
class Image;
class Node;
class Slider;
class Text;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

// What a unit-by-unit mixing run reports: each progress message and its end.
struct SecretMixReport {
  enum class Kind { Progress, Done, Stopped };
  Kind kind = Kind::Progress;
  std::int32_t progress = 0;
  std::int32_t total = 0;
  std::int32_t mixed = 0;
  std::int32_t seeds = 0;
  std::int32_t dens = 0;
  std::string text;
};

// The cauldron's mixing panel: recipes and owned materials, a target and
// its quantity, the amounts and shortages, the mix in one request or, for
// potions and boosters, the optimized sequence of single-unit requests.
class SecretMixManager : public engine::Singleton<SecretMixManager>,
                         public garden::ISecretMixScreen {
 public:
  static constexpr std::int32_t kMinCount = 1;
  static constexpr std::int32_t kMaxCount = 99;
  static constexpr std::int32_t kManagementMixMode = 2;
  static constexpr std::uint32_t kSpecialSeed = 270;
  static constexpr double kWaitAfterProductSeconds = 9.5;
  static constexpr double kWaitAfterDensSeconds = 5.0;
  static constexpr double kFailSafeSeconds = 12.0;
  static constexpr const char* kMixState = "SGMix";
  static constexpr const char* kInsufficient =
      "You have insufficient materials for the combination.";
  static constexpr const char* kOptimizedEnabled =
      "You have enabled optimizing Potions/Boosters when mixing.\n\nDue to the delay enforced by "
      "KRO's Garden Server, please note that it will take approximately 10 seconds to mix 1 "
      "booster/potion.";

  MixItem mixItem = MixItem::Craft;
  std::uint32_t targetSN = 0;
  std::optional<data::MixItemRequirement> targetRequirement;
  bool bAlertInsufficient = false;
  bool bPotionOptimized = true;
  std::int32_t iMixProgress = 0;
  std::int32_t mixCount = 0;
  std::int32_t denCount = 0;
  // Special seeds a sequence gave; they are shown as their own reward.
  std::int32_t seedCount = 0;
  std::vector<engine::Ref<SecretMixItem>> itemList;
  std::vector<engine::Ref<SecretMixItem>> poolItem;

  // Parts (authoring data; each may be missing).
  engine::Ref<engine::Node> mixPanel;
  // The mix animation; its animator sits on a child.
  engine::Ref<engine::Node> mixScreen;
  engine::Ref<engine::Node> rowList;
  engine::Prefab rowTemplate;
  engine::Ref<engine::Node> poolParent;
  engine::Ref<engine::Node> btnMix;
  engine::Ref<engine::Node> canMix;
  std::vector<engine::Ref<engine::Image>> selectionImage;
  std::vector<engine::Ref<engine::Node>> holderMixCount;
  std::vector<engine::Ref<engine::Node>> holderShortageCount;
  SecretDigitRow poolItemNumber;
  SecretDigitRow poolItemShortageNumber;
  engine::Ref<engine::Image> tabCraft;
  engine::Ref<engine::Image> tabMaterial;
  std::shared_ptr<const engine::Sprite> tabOn;
  std::shared_ptr<const engine::Sprite> tabOff;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Button> btnIncrease;
  engine::Ref<engine::Button> btnDecrease;
  engine::Ref<engine::Image> targetImage;
  engine::Ref<engine::Text> targetName;
  engine::Ref<engine::Text> targetQuantity;
  engine::Ref<engine::Node> optimizedToggle;
  engine::Ref<engine::Node> optimizedOff;
  engine::Ref<engine::Node> confirmPopup;
  engine::Ref<engine::Text> confirmText;

  // Each progress message of a sequence and its end.
  bloomlet::Event<const SecretMixReport&> OnMixRun;

  // The mode-2 popup: "Optimizing Potions/Boosters is enabled. … Confirm to
  // mix 3 Sprout Booster? ".
  static std::string PopupText(bool optimized, std::int32_t count, const std::string& name);
  // "Please note that … Mixing {0}... [{1}/{2}]\n\nGained {3} {4}[, {5} DENs]."
  static std::string ProgressText(const std::string& name, std::int32_t progress,
                                  std::int32_t total, std::int32_t mixed, std::int32_t dens);

  std::int32_t targetCount() const { return targetCount_; }
  // Redraws the quantity, the amounts and shortages, and checks the materials.
  void SetTargetCount(std::int32_t count);
  MixItem MixItemMode() const { return mixItem; }
  void SetMixItemMode(MixItem mode);

  void LoadMixUI(bool show);
  bool IsShowing() const;
  void ResetAll();
  void ResetMix();
  void LoadCraft();
  void LoadMaterials();
  void SelectCraftItem(std::uint32_t itemSN, bool resume);
  void IncreaseQty();
  void DecreaseQty();
  void SliderMixCount();
  void SecretMix();
  void ConfirmMix();
  void CancelMix();
  void TogglePotionOptimized();
  // The mix animation ended.
  void SecretMixServer();
  bool CheckSufficientToMix();
  void ResetShortageNumbers();

  // Amount needed and shortage of ingredient slot 0–2 at the current
  // quantity; 0 for an empty slot or no target.
  std::int32_t Required(int slot) const;
  std::int32_t Shortage(int slot) const;
  bool IsPopupShowing() const;
  bool IsMixScreenShowing() const;
  // A sequence's requests still without an answer.
  std::int32_t RequestsInFlight() const { return run_.inFlight(); }

  // garden::ISecretMixScreen
  bool bAutoMix() const override { return autoMix_; }
  void GainReward(std::uint32_t itemSN, std::uint32_t itemCount) override;
  void SecretMixDone() override;
  void SecretMixReset() override;
  void LoadMixMenu() override;
  void StopAutoMix() override;
  void CloseMixUI() override;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  struct Slot {
    std::int32_t sn = 0;
    std::int32_t count = 0;
  };
  std::vector<Slot> Slots() const;
  std::uint32_t Owned(std::int32_t sn) const;
  bool IsManagementRecipe() const;
  bool Busy() const { return autoMix_ || mixPending_; }
  std::string TargetName() const;
  void DrawCounts();
  void ShowTarget();
  void SetQuantityControls(bool enabled);
  void ShowMixScreen(bool show);
  void StartOptimized();
  void SendWholeQuantity();
  void SendAutoMix();
  void FinishOptimized(bool stopped);
  void Report(SecretMixReport::Kind kind, const std::string& text);
  engine::Routine MixFailSafe();
  SecretMixItem* TakeRow();
  void ReturnAllRows();

  std::int32_t targetCount_ = kMinCount;
  bool autoMix_ = false;
  // The animation's end sends once per confirmation.
  bool mixPending_ = false;
  SecretMixRun run_;
};

}  // namespace bloomlet::secret_garden

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "data/secret_mix_table.h"
#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "garden_protocol/i_secret_auto_mix.h"
#include "secret_garden/secret_auto_mix_requirement.h"
#include "secret_garden/secret_mix_manager.h"
#include "secret_garden/secret_mix_run.h"
#include "secret_garden/secret_mix_selection.h"

namespace bloomlet::engine {
class Image;
class Node;
class Slider;
class Text;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::secret_garden {

enum class MixingMode : std::uint8_t { PotionOptimized = 0, SeedOptimized = 1 };

// The second mixing screen: one product from a fixed list, a quantity the
// owned materials allow, and a run that mixes it one unit at a time.
class SecretAutoMixManager : public engine::Singleton<SecretAutoMixManager>,
                             public garden::ISecretAutoMix {
 public:
  static constexpr double kFailSafeSeconds = 7.0;
  static constexpr double kOffAimWaitSeconds = 5.0;
  static constexpr std::uint32_t kSpecialSeed = 270;
  static constexpr const char* kSelectFirst = "Please select the item you wish to mix to proceed.";
  static constexpr const char* kSeedDisabled =
      "Seed Optimized function has been disabled due to a bug in Danzora.";

  std::uint32_t selectedItemSN = 0;
  MixingMode mixingMode = MixingMode::PotionOptimized;
  std::vector<data::MixItemSelection> mixRequirements;
  std::int32_t iMixCurrent = 0;
  std::int32_t iMixMaximum = 0;
  std::string szName;
  std::string szPath;
  std::string szFileName;
  std::int32_t iMixProgress = 0;
  std::int32_t mixCount = 0;
  std::int32_t seedCount = 0;
  std::int32_t denCount = 0;
  bool bSetupMixPacket = false;
  std::array<std::uint32_t, 3> itemSN{};
  std::array<std::uint32_t, 3> itemCount{};
  std::uint8_t type = 1;

  // Parts (authoring data; each may be missing).
  engine::Ref<engine::Node> autoMixPanel;
  engine::Ref<engine::Node> selectionPage;
  engine::Ref<engine::Node> quantityPage;
  engine::Ref<engine::Node> confirmPopup;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<engine::Node> selectionList;
  std::vector<engine::Ref<SecretMixSelection>> selections;
  std::shared_ptr<const engine::Sprite> spriteFrame;
  std::shared_ptr<const engine::Sprite> spriteSelected;
  std::shared_ptr<const engine::Sprite> spriteDisabled;
  engine::Ref<engine::Image> productImage;
  engine::Ref<engine::Text> productName;
  engine::Prefab requirementTemplate;
  engine::Ref<engine::Node> requirementList;
  engine::Ref<engine::Node> requirementPool;
  std::vector<engine::Ref<SecretAutoMixRequirement>> requirementRows;
  std::vector<engine::Ref<SecretAutoMixRequirement>> poolRequirement;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> txtCount;
  std::shared_ptr<const engine::Sprite> spriteChecked;
  std::shared_ptr<const engine::Sprite> spriteUnchecked;
  engine::Ref<engine::Image> potionCheck;
  engine::Ref<engine::Image> seedCheck;
  // The check boxes with their labels, shown for the boosters only.
  engine::Ref<engine::Node> modeBoxes;

  // Each progress message of a run and its end.
  bloomlet::Event<const SecretMixReport&> OnMixRun;

  // The four progress texts, by whether seeds and Dens were gained.
  static std::string ProgressText(const std::string& name, std::int32_t progress,
                                  std::int32_t total, std::int32_t mixed, std::int32_t seeds,
                                  std::int32_t dens);
  // part × 100 ÷ whole, rounded half to even; 0 for no whole.
  static std::int32_t RatePercent(std::int32_t part, std::int32_t whole);
  static bool IsBooster(std::uint32_t sn) { return sn >= 92 && sn <= 95; }

  void ShowAutoMixMenu(bool show);
  bool IsShowing() const;
  void LoadSelectionUI(bool reset);
  void ShowSelectionUI() { LoadSelectionUI(true); }
  void ShowAutoMixUI();
  void LoadAutoMixUI();
  void SelectMixItem(std::uint32_t sn);
  void PopulateMixData();
  void IncreaseMixCount();
  void DecreaseMixCount();
  void SliderMixCount();
  void UpdateMixSelectedCount();
  void ResetSlider();
  void SelectPotionOptimized();
  void SelectSeedsOptimized();
  void LoadConfirmationPopup();
  void CancelMix();
  void ConfirmMix();
  // Prepares the run's single-unit request once, then sends one unit while
  // the run allows.
  void SendAutoMix();
  bool IsPopupShowing() const;
  bool IsQuantityPageShowing() const;
  std::int32_t RequestsInFlight() const { return run_.inFlight(); }

  // Name, picture folder ("/SG Accessories/", "/Managements/") and file.
  bool LoadSecretMixData(std::uint32_t sn, std::string& name, std::string& path,
                         std::string& fileName) const;

  // garden::ISecretAutoMix
  bool bAutoMix() const override { return autoMix_; }
  void GainReward(std::uint32_t itemSN, std::uint32_t itemCount) override;
  void StopAutoMix() override;
  void CloseAutoMix() override;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  std::uint32_t Owned(std::uint32_t sn) const;
  void ShowModeChecks();
  void ReturnRequirementRows();
  SecretAutoMixRequirement* TakeRequirementRow();
  void FinishRun(bool stopped);
  void Report(SecretMixReport::Kind kind, const std::string& text);
  engine::Routine MixFailSafe();

  bool autoMix_ = false;
  SecretMixRun run_;
};

}  // namespace bloomlet::secret_garden

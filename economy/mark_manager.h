#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/prefab.h"
#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/i_mark_manager.h"

namespace bloomlet::engine {
class Button;
class Image;
class InputField;
class Node;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

class MarkReward;

// The daily love check: each partner's heart for the day, the heart that
// fills with the marked days, and the couple's shared message.
class MarkManager : public engine::Singleton<MarkManager>, public garden::IMarkManager {
 public:
  enum class Gender : std::uint8_t { Male = 1, Female = 2 };
  static constexpr float heartFillStart = -62.0F;
  static constexpr float heartFillAdd = 5.625F;
  static constexpr std::uint8_t kFullDays = 24;
  static constexpr double kButtonRestoreSeconds = 1.0;
  static constexpr double kRewardDelaySeconds = 1.23;

  struct MarkData {
    Gender gender = Gender::Male;
    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::Node> indicator;
    engine::Ref<engine::Node> done;
    engine::Ref<engine::Node> animation;
    engine::Ref<engine::Node> animButton;
    engine::Ref<engine::Node> btnDisable;
  };
  std::array<MarkData, 2> markData{};

  engine::Ref<engine::Node> markObj;
  engine::Ref<engine::Node> heartNormal;
  engine::Ref<engine::Node> heartMax;
  engine::Ref<engine::Node> heartMask;
  engine::Ref<engine::Node> heartGlow;
  engine::Ref<engine::Node> rewardAnimation;
  engine::Ref<engine::InputField> markText;
  engine::Ref<engine::Node> dayCount;
  engine::Prefab digitTemplate;
  engine::Ref<MarkReward> markReward;

  void ShowMark(bool show);
  void LoadMarkData() override;
  void SendMarkHeart();
  void PlayMarkAnimation(std::uint8_t byGender) override;
  void ReceiveMarkReward(std::uint16_t itemID, std::uint16_t qty) override;
  void PlayHeartGlow();

  // The fill mask's height for a day count below 24.
  static float HeartFillY(std::uint8_t byDay);
  bool IsOpen() const;

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  MarkData* EntryOf(std::uint8_t gender);
  // The user's own entry while that partner may still mark today.
  bool MayMark(const MarkData& entry) const;
};

}  // namespace bloomlet::economy

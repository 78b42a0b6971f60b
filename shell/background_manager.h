#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/singleton.h"
#include "garden_protocol/i_background_manager.h"

namespace bloomlet::engine {
class SpriteRenderer;
struct Sprite;
}  // namespace bloomlet::engine

namespace bloomlet::shell {

struct CoupleBackground {
  std::int32_t SN = 0;
  std::shared_ptr<const engine::Sprite> cgBackground;
};

// The garden's background picture. Main thread only.
class BackgroundManager : public engine::Singleton<BackgroundManager>,
                          public garden::IBackgroundManager {
 public:
  engine::Ref<engine::SpriteRenderer> background;
  std::vector<CoupleBackground> coupleBackground;

  // Shows the background of `itemSN`; with `showMessage` says so. An unknown
  // id shows the first background and says it could not be found.
  void ChangeGardenBackground(std::uint32_t itemSN, bool showMessage) override;
  // The SN of the background on screen; -1 before the first change.
  std::int64_t shownSN() const { return shownSN_; }

  void Start() override;

 protected:
  void OnAwake() override;
  void OnDestroyed() override;

 private:
  std::int64_t shownSN_ = -1;
};

}  // namespace bloomlet::shell

#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace bloomlet::engine {
class Button;
class Image;
class Text;
}  // namespace bloomlet::engine

namespace bloomlet::economy {

// A row of the bank book's reward shop.
class BankRewardItem : public engine::Component {
 public:
  std::string name;
  std::int32_t sn = 0;
  std::int32_t grade = 0;  // minimum grade, 1 = NORMAL … 5 = ROYAL
  std::int32_t Index = 0;
  std::int32_t Period = 0;
  std::int32_t Count = 0;

  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtGrade;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Button> btnExchange;

  // The exchange button: asks the bank book to confirm this row.
  void RedeemReward();
};

}  // namespace bloomlet::economy

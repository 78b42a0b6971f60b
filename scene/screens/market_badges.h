#pragma once

// The market's badge pictures by code, in the rows' and the purchase
// panel's order: New, Hot, R, F, D.

#include <array>

namespace bloomlet::scene {

struct MarketBadge {
  int code;
  const char* picture;
};

inline constexpr std::array<MarketBadge, 5> kBadges{{{1, "Sprites/UI/badge_new"},
                                                     {3, "Sprites/UI/badge_hot"},
                                                     {12, "Sprites/UI/badge_r"},
                                                     {13, "Sprites/UI/badge_f"},
                                                     {14, "Sprites/UI/badge_d"}}};

}  // namespace bloomlet::scene

#pragma once

// What a UserAction (29) is about, and its show byte; SecretUserAction (57)
// shows with 1 and hides with 0.

#include <cstdint>

namespace bloomlet::wire {

inline constexpr std::uint8_t USERACTION_PLANT = 0;
inline constexpr std::uint8_t USERACTION_ACTION = 1;
inline constexpr std::uint8_t USERACTION_ACCESSORY = 2;

inline constexpr std::uint8_t kUserActionShow = 1;
inline constexpr std::uint8_t kUserActionHide = 2;
inline constexpr std::uint8_t kSecretActionShow = 1;
inline constexpr std::uint8_t kSecretActionHide = 0;

}  // namespace bloomlet::wire

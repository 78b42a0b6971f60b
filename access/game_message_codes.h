#pragma once

// The game server's message numbers. A request names a category and a type;
// a reply names its category and starts with a check byte, which the client
// compares with the type it expects.

#include <cstdint>

namespace bloomlet::access {

struct GameCategories {
  enum Value : std::uint8_t {
    VerifyCCU = 0,  // also the ping
    Login = 1,
    EnterLeaveChannel = 9,
    RequestUserInfo = 10,
    CoupleLevelReply = 30,
    RequestCoupleLevel = 31,
  };
};
using GameCategory = GameCategories::Value;

struct GameTypes {
  enum Value : std::uint8_t {
    Plain = 0,  // logon, channel, user info, ping; the login and user info replies
    EnterLeaveChannelReply = 10,
    CoupleLevel = 12,
    CoupleLevelReply = 13,  // followed by a 0 byte
    VerifyCCU = 22,
  };
};
using GameType = GameTypes::Value;

}  // namespace bloomlet::access

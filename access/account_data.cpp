#include "access/account_data.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "access/dz_server_info.h"
#include "base/hex.h"

namespace bloomlet::access {
namespace {

template <typename Int>
Int ParseDecimal(const std::string& text, const char* key) {
  Int value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (text.empty() || failure != std::errc{} || stop != end) {
    // The value itself stays out of the message: some are secrets.
    throw std::invalid_argument(std::string("'") + key + "' is not a number in range");
  }
  return value;
}

Bytes ParseHex(const std::string& text, const char* key) {
  if (text.size() % 2 != 0) {
    throw std::invalid_argument(std::string("'") + key + "' has an odd number of digits");
  }
  std::optional<Bytes> bytes = HexDecode(text);
  if (!bytes) {
    throw std::invalid_argument(std::string("'") + key + "' is not hexadecimal");
  }
  return std::move(*bytes);
}

}  // namespace

unsigned char GenderFromText(const std::string& usergender) {
  return usergender == "M" ? 1 : 2;
}

bool StoreAccountInfo(const AccountInfo& account, DZServerInfo& store, std::string* error) {
  try {
    const auto userSN = ParseDecimal<std::uint32_t>(account.usersn, "usersn");
    const auto ccu = ParseDecimal<std::uint32_t>(account.ccukey, "ccukey");
    const auto exp = ParseDecimal<std::uint32_t>(account.userexp, "userexp");
    const auto level = ParseDecimal<std::uint8_t>(account.userlevel, "userlevel");
    const auto weddingSN = ParseDecimal<std::uint32_t>(account.weddingsn, "weddingsn");
    const auto coupleLevel = ParseDecimal<std::uint8_t>(account.couplelevel, "couplelevel");
    const auto coupleExp = ParseDecimal<std::uint32_t>(account.coupleexp, "coupleexp");
    const auto port = ParseDecimal<std::uint16_t>(account.server_port, "server_port");
    const auto den = ParseDecimal<std::uint32_t>(account.userden, "userden");
    const auto cash = ParseDecimal<std::uint32_t>(account.usercash, "usercash");
    Bytes nick = ParseHex(account.usernick_hex, "usernick_hex");
    const auto nickSize = ParseDecimal<std::int32_t>(account.usernick_size, "usernick_size");

    const auto lock = store.Lock();
    GameUserInfo& user = store.userInfo;
    user.dwUserSN = userSN;
    user.dwUserCCU = ccu;
    user.szUserName = account.username;
    // The VIP check at garden entry and the redemption name the user by login
    // id; a web login sends none, so it is the user name's password login id.
    user.szLoginID = "INPP." + account.username;
    user.byUserGender = GenderFromText(account.usergender);
    user.dwUserExp = exp;
    user.byUserLevel = level;
    user.dwWeddingSN = weddingSN;
    user.byUserCoupleLevel = coupleLevel;
    user.dwCoupleExp = coupleExp;
    store.szGardenIP = account.server_ip;
    store.wGardenPort = port;
    user.dwUserDen = den;
    user.dwUserCash = cash;
    user.byUserNameHex = std::move(nick);
    user.iUserNameHexSize = nickSize;
    user.vipExp = account.expiryunix;
    return true;
  } catch (const std::exception& failure) {
    if (error != nullptr) {
      *error = failure.what();
    }
    return false;
  }
}

}  // namespace bloomlet::access

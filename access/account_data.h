#pragma once

#include <string>

namespace bloomlet::access {

struct AccountInfo;
class DZServerInfo;

// Stores the account data of the web login into the profile: numbers are
// read from decimal text, `usernick_hex` from hexadecimal text. Every value is
// checked before any is stored, so a bad record changes nothing; the result is
// then false and `error` says which value failed.
bool StoreAccountInfo(const AccountInfo& account, DZServerInfo& store, std::string* error);

// 1 for "M", 2 for anything else.
unsigned char GenderFromText(const std::string& usergender);

}  // namespace bloomlet::access

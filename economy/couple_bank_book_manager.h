#pragma once

#include "engine/singleton.h"

namespace bloomlet::economy {

// The couple bank book. The markets read and flip its payment flag.
class CoupleBankBookManager : public engine::Singleton<CoupleBankBookManager> {
 public:
  // Den purchases are paid from the couple bank book's balance.
  bool bUseBankBookDens = false;
};

}  // namespace bloomlet::economy

#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "data/secret_mix_table.h"
#include "garden_wire/secret_garden_messages.h"
#include "services/garden_server/secret_mix_rules.h"
#include "services/store/garden_state.h"

namespace bloomlet::services {

// Mixing secret items into goods by the client's own mixing table (rules in
// services/servers.md).

inline constexpr std::uint8_t kMixMake = 1;  // makes a secret item
inline constexpr std::uint8_t kMixBrew = 2;  // potions and boosters, by odds
inline constexpr std::uint32_t kMostMixUnits = 99;

struct MixIngredient {
  std::uint32_t itemSN = 0;
  std::uint32_t count = 0;  // for the whole request
};

// A mix request checked against its recipe.
struct MixOrder {
  std::uint8_t mode = 0;
  std::uint32_t targetSN = 0;
  std::uint32_t units = 0;
  std::array<MixIngredient, 3> ingredients{};  // as the request named them
};

// The request as an order; 0 and the order when its mode, quantity (1–99)
// and ingredients are those of the target's recipe times the quantity, in
// any slot order; otherwise the refusal, with the reason in `why`.
std::uint8_t CheckMixOrder(const data::SecretMixTable* table,
                           const wire::SecretCombineRequest& request, MixOrder* order,
                           std::string* why);

// What the units of an order gave.
struct MixOutcome {
  std::uint32_t products = 0;
  std::uint32_t seeds = 0;
  std::uint32_t failed = 0;
};

// Mode 1 makes every unit; mode 2 draws each one. The answer names one good,
// so only a single unit can give the special seed: in a longer request a
// seed drawn counts as the product.
MixOutcome DrawMixOutcome(const MixOrder& order, const SecretMixRules& rules, std::mt19937& random);

// How long the couple's next mode-2 request waits after this one (real
// time, before the clock's speed): the product pace when a unit made the
// product or the seed, else the Dens pace; zero for mode 1. A request of many
// units is paced as its last, so that no connection waits longer than one
// pace behind it.
std::chrono::milliseconds MixPace(const MixOrder& order, const MixOutcome& outcome,
                                  const SecretMixRules& rules);

// Takes the order's ingredients from the secret items, as the client does
// (an entry reaching 0 goes). 0 on success; otherwise NotEnough, and `next`
// may be half changed: drop it. Taken before the units are drawn, so that a
// refusal draws nothing.
std::uint8_t TakeIngredients(GardenState& next, const MixOrder& order, std::string* why);

// Puts what the units made where the client keeps it: secret items (mode 1),
// management goods (mode 2), the seed bag (the special seed), and fills the
// mixer's answer, Dens included. 0 on success; otherwise the refusal.
std::uint8_t PutMixProducts(GardenState& next, const MixOrder& order, const MixOutcome& outcome,
                            const SecretMixRules& rules, wire::SecretCombineAnswer* answer,
                            std::string* why);

}  // namespace bloomlet::services

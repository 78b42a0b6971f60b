/*
 * Turns a request to mix secret items into a checked order, a drawn outcome and finally changes to
 * the garden's bags. The outcome is drawn before the pace is chosen, because the pace depends on
 * it, and the same outcome is later paid out. The functions that change bags work on the state
 * they are given and may stop half-way, so a caller must discard that state unless they return
 * Success.
 */
#include "services/garden_server/secret_mix.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "services/garden_server/couple_garden.h"
#include "services/garden_server/garden_results.h"

namespace bloomlet::services {
namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

// Takes its argument by value, leaving the caller's list in its own order.
Pairs Sorted(Pairs pairs) {
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

bool FitsBag(const std::vector<GardenBagItem>& bag, std::uint32_t itemSN, std::uint64_t more) {
  // The sum is made in 64 bits; in 32 bits it could wrap and seem to fit.
  return BagCount(bag, itemSN) + more <= std::numeric_limits<std::uint32_t>::max();
}

}  // namespace

// Fills `order` only on Success and `why` only on a refusal.
std::uint8_t CheckMixOrder(const data::SecretMixTable* table,
                           const wire::SecretCombineRequest& request, MixOrder* order,
                           std::string* why) {
  // A target above the signed 32-bit range would change value in the cast below, so it counts as
  // having no recipe, as does a null table.
  const data::MixItemRequirement* recipe =
      table == nullptr || request.dwTargetSN > std::numeric_limits<std::int32_t>::max()
          ? nullptr
          : table->GetMixItemRequirement(static_cast<int>(request.dwTargetSN));
  if (recipe == nullptr) {
    *why = "no recipe for " + std::to_string(request.dwTargetSN);
    return GardenResult::NoSuchRecipe;
  }
  if (request.byOne != 1 || request.byType != recipe->itemMixMode ||
      (request.byType != kMixMake && request.byType != kMixBrew)) {
    *why = "mode " + std::to_string(request.byType) + " is not the recipe's";
    return GardenResult::NotTheRecipe;
  }
  if (request.dwTargetCount < 1 || request.dwTargetCount > kMostMixUnits) {
    *why = "quantity " + std::to_string(request.dwTargetCount);
    return GardenResult::BadQuantity;
  }
  const std::uint64_t units = request.dwTargetCount;
  Pairs wanted;
  const std::pair<int, int> slots[] = {{recipe->itemSN1, recipe->itemCount1},
                                       {recipe->itemSN2, recipe->itemCount2},
                                       {recipe->itemSN3, recipe->itemCount3}};
  for (const auto& [sn, count] : slots) {
    // Recipe slots without a positive item and count are unused.
    if (sn > 0 && count > 0) {
      wanted.emplace_back(static_cast<std::uint32_t>(sn),
                          static_cast<std::uint64_t>(count) * units);
    }
  }
  Pairs named;
  const std::array<MixIngredient, 3> asked = {{{request.dwItemA, request.dwCountA},
                                               {request.dwItemB, request.dwCountB},
                                               {request.dwItemC, request.dwCountC}}};
  for (const MixIngredient& slot : asked) {
    // Only a fully blank slot is skipped. One with an item but no count stays in the list and
    // fails the comparison.
    if (slot.itemSN == 0 && slot.count == 0) {
      continue;
    }
    named.emplace_back(slot.itemSN, slot.count);
  }
  // Sorting makes slot order irrelevant. For a recipe of 2 of item 81 and 1 of item 82, three
  // units need exactly (81, 6) and (82, 3), and splitting 81 over two slots does not match. The
  // empty test stops a recipe without ingredients from yielding goods for nothing.
  if (wanted.empty() || Sorted(wanted) != Sorted(named)) {
    *why = "the ingredients are not the recipe's times " + std::to_string(units);
    return GardenResult::NotTheRecipe;
  }
  order->mode = request.byType;
  order->targetSN = request.dwTargetSN;
  order->units = request.dwTargetCount;
  order->ingredients = asked;
  return GardenResult::Success;
}

MixOutcome DrawMixOutcome(const MixOrder& order, const SecretMixRules& rules,
                          std::mt19937& random) {
  MixOutcome outcome;
  // Making never fails; only brewing involves chance.
  if (order.mode != kMixBrew) {
    outcome.products = order.units;
    return outcome;
  }
  std::uniform_int_distribution<std::uint32_t> percent(0, 99);
  for (std::uint32_t unit = 0; unit < order.units; ++unit) {
    const std::uint32_t draw = percent(random);
    // With 70 product and 10 seed percent, draws 0-69 give a product, 70-79 fall in the seed range
    // and 80-99 fail.
    if (draw < rules.productPercent) {
      ++outcome.products;
    } else if (draw < rules.productPercent + rules.seedPercent) {
      // Seeds come from single-unit orders only; in larger ones the seed range counts as products.
      // An outcome therefore never holds both, and PutMixProducts relies on that to fill one bag.
      ++(order.units == 1 ? outcome.seeds : outcome.products);
    } else {
      ++outcome.failed;
    }
  }
  return outcome;
}

std::chrono::milliseconds MixPace(const MixOrder& order, const MixOutcome& outcome,
                                  const SecretMixRules& rules) {
  if (order.mode != kMixBrew) {
    return std::chrono::milliseconds::zero();
  }
  // One success is enough for the product pace; the other applies when every unit failed.
  return outcome.products + outcome.seeds > 0 ? rules.productPace : rules.densPace;
}

std::uint8_t TakeIngredients(GardenState& next, const MixOrder& order, std::string* why) {
  for (const MixIngredient& slot : order.ingredients) {
    // Earlier slots are already taken when a later one falls short.
    if (slot.itemSN != 0 && !TakeFromBag(next.mySecretItem, slot.itemSN, slot.count)) {
      *why = "not enough of " + std::to_string(slot.itemSN);
      return GardenResult::NotEnough;
    }
  }
  return GardenResult::Success;
}

std::uint8_t PutMixProducts(GardenState& next, const MixOrder& order, const MixOutcome& outcome,
                            const SecretMixRules& rules, wire::SecretCombineAnswer* answer,
                            std::string* why) {
  // Widened before multiplying so that the limit check sees the true amount. The Dens are reported
  // in the answer and not added to `next` here.
  const std::uint64_t dens = std::uint64_t{rules.failedUnitDens} * outcome.failed;
  if (dens > std::numeric_limits<std::uint32_t>::max()) {
    *why = "Dens past 32 bits";
    return GardenResult::TooMuch;
  }
  std::vector<GardenBagItem>* bag = nullptr;
  std::uint32_t made = order.targetSN;
  std::uint32_t count = outcome.products;
  if (outcome.seeds > 0) {
    bag = &next.mySeed;
    made = rules.specialSeedSN;
    count = outcome.seeds;
  } else if (order.mode == kMixMake) {
    bag = &next.mySecretItem;
  } else {
    bag = &next.myManagement;
  }
  if (count > 0) {
    // Checked before adding, so a refusal leaves the bag as it was.
    if (!FitsBag(*bag, made, count)) {
      *why = "the bag's count of " + std::to_string(made) + " would pass 32 bits";
      return GardenResult::TooMuch;
    }
    AddToBag(*bag, made, count);
  } else {
    // With every unit failed, the answer names no item.
    made = 0;
  }
  *answer = {};
  answer->result = GardenResult::Success;
  answer->byComplete = 1;
  answer->byType = order.mode;
  answer->itemGained = made;
  answer->itemGainCount = count;
  answer->denGained = static_cast<std::uint32_t>(dens);
  answer->dwItemA = order.ingredients[0].itemSN;
  answer->dwCountA = order.ingredients[0].count;
  answer->dwItemB = order.ingredients[1].itemSN;
  answer->dwCountB = order.ingredients[1].count;
  answer->dwItemC = order.ingredients[2].itemSN;
  answer->dwCountC = order.ingredients[2].count;
  return GardenResult::Success;
}

}  // namespace bloomlet::services

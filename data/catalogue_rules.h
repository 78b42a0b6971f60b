#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/sales_type.h"

namespace bloomlet::data {

// The display form of a name: lower-cased, then the first letter and every
// letter after a space upper-cased (ASCII letters only).
std::string UppercaseString(std::string_view name);

// Plants of both gardens, couple-garden accessories and management goods.
GoodsSalesType GoodsSalesTypeOf(int32_t den, int32_t cash, GoodsSalesType current);
// Secret-garden accessories: as goods, and HIDDEN when both prices are 0.
GoodsSalesType SecretAccessorySalesTypeOf(int32_t den, int32_t cash, GoodsSalesType current);
// Couple-garden items: HIDDEN at den 1 and cash 1, else the table's column.
ItemSalesType CoupleItemSalesTypeOf(int32_t den, int32_t cash, ItemSalesType column);
// Secret-garden items, whose Cash type depends on the SN.
ItemSalesType SecretItemSalesTypeOf(int32_t SN, int32_t den, int32_t cash, ItemSalesType current);

// Couple-garden plants are sold when their kind is "s"; "l" rows are listed only.
bool CouplePlantPurchasable(std::string_view parts);
// Secret-garden plants are sold unless both prices are 1.
bool SecretPlantPurchasable(int32_t den, int32_t cash);

// An item sales type from its table value; false for a value that names none.
bool ItemSalesTypeFromValue(int64_t value, ItemSalesType& type);

}  // namespace bloomlet::data

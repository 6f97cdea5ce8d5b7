/*
 * Finds a held quantity by scanning the sheet's rows in the order held; the first matching symbol
 * wins.
 */
#include "checks/check_result.h"

#include <limits>

namespace bolt {

double CalculationSheet::value(std::string_view symbol) const {
    for (const Quantity& quantity : quantities()) {
        if (quantity.symbol == symbol) {
            return quantity.value;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace bolt

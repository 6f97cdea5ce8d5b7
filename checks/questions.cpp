/*
 * Maps read_number's three statuses onto two answer kinds, Number and Rejected.
 */
#include "checks/questions.h"

namespace bolt {

SafetyFactorAnswer answer_from_typed_factor(std::string_view typed, DecimalSeparator separator) {
    const ReadResult read = read_number(typed, separator);
    // An empty text or "1e400" is rejected here; "." passes as 0.
    if (read.status != ReadStatus::Number) {
        return {SafetyFactorAnswer::Kind::Rejected, 0.0};
    }
    return {SafetyFactorAnswer::Kind::Number, read.value};
}

} // namespace bolt

#pragma once

#include "checks/number_text.h"

namespace boltcli {

// The decimal separator of the user's LC_NUMERIC locale, a full stop when it gives none.
bolt::DecimalSeparator locale_decimal_separator();

} // namespace boltcli

// The decimal separator the user's locale gives, for the number rules.
#pragma once

#include "checks/number_text.h"

class QLocale;

namespace bolt::window {

// The first character of the locale's decimal symbol; a full stop when it has none.
bolt::DecimalSeparator decimal_separator_of(const QLocale& locale);

} // namespace bolt::window

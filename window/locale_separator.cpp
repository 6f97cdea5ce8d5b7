/*
 * Reads the decimal symbol as whole code points, so a character beyond 16 bits is not split into
 * surrogates.
 */
#include "window/locale_separator.h"

#include <QLocale>
#include <QString>

namespace bolt::window {

bolt::DecimalSeparator decimal_separator_of(const QLocale& locale) {
    const QList<uint> code_points = locale.decimalPoint().toUcs4();
    if (code_points.isEmpty()) {
        return bolt::DecimalSeparator{};
    }
    return bolt::DecimalSeparator{char32_t{code_points.front()}};
}

} // namespace bolt::window

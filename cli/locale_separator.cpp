#include "cli/locale_separator.h"

#include "checks/utf8.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace boltcli {

bolt::DecimalSeparator locale_decimal_separator() {
    // A locale object of our own: the process-wide locale stays untouched.
    const locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", locale_t{});
    if (locale == locale_t{}) {
        return bolt::DecimalSeparator{};
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const std::optional<char32_t> first = radix ? bolt::first_code_point(radix) : std::nullopt;
    freelocale(locale);
    return first ? bolt::DecimalSeparator{*first} : bolt::DecimalSeparator{};
}

} // namespace boltcli

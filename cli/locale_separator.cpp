#include "cli/locale_separator.h"

#include "checks/utf8.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <clocale>
#include <langinfo.h>
#include <locale.h>
#endif

namespace boltcli {

#if defined(_WIN32)

// Windows keeps the decimal symbol in the user's regional settings, which the
// C runtime's locale does not follow.
bolt::DecimalSeparator locale_decimal_separator() {
    wchar_t symbol[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) <= 1) {
        return bolt::DecimalSeparator{};
    }
    char utf8[32] = {};
    if (WideCharToMultiByte(CP_UTF8, 0, symbol, -1, utf8, sizeof utf8, nullptr, nullptr) <= 1) {
        return bolt::DecimalSeparator{};
    }
    const std::optional<char32_t> first = bolt::first_code_point(utf8);
    return first ? bolt::DecimalSeparator{*first} : bolt::DecimalSeparator{};
}

#else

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

#endif

} // namespace boltcli

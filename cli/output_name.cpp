#include "cli/output_name.h"

#include "checks/utf8.h"
#include "cli/message_text.h"

#include <algorithm>

namespace boltcli {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::optional<std::string> output_name_problem(std::string_view option, std::string_view name) {
    if (!bolt::is_utf8(name)) {
        return std::string(option) + ": " + quote_for_message(name) +
               " is not UTF-8: give the file a UTF-8 name";
    }
    return std::nullopt;
}

bool has_ending(std::string_view name, std::initializer_list<std::string_view> endings) {
    return std::any_of(endings.begin(), endings.end(), [name](std::string_view ending) {
        return name.size() > ending.size() &&
               std::equal(ending.begin(), ending.end(), name.end() - ending.size(),
                          [](char a, char b) { return lower(a) == lower(b); });
    });
}

} // namespace boltcli

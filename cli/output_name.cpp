/*
 * Tests a file name's bytes and, when they are not UTF-8, builds the whole message, led by the
 * option's text.
 */
#include "cli/output_name.h"

#include "checks/utf8.h"
#include "cli/message_text.h"

namespace boltcli {

std::optional<std::string> output_name_problem(std::string_view option, std::string_view name) {
    if (!bolt::is_utf8(name)) {
        return std::string(option) + ": " + quote_for_message(name) +
               " is not UTF-8: give the file a UTF-8 name";
    }
    return std::nullopt;
}

} // namespace boltcli

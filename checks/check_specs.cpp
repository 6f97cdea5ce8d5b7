/*
 * Turns kCheckSpecs into words: its command names as a list, its size as a number.
 */
#include "checks/check_specs.h"

namespace bolt {

std::string check_words_listed() {
    std::string listed;
    for (std::size_t i = 0; i < kCheckSpecs.size(); ++i) {
        if (i > 0) {
            listed += i + 1 == kCheckSpecs.size() ? " or " : ", ";
        }
        listed += kCheckSpecs[i].command_name;
    }
    return listed;
}

std::string_view check_count_word() {
    static constexpr std::array<std::string_view, 10> kWords = {
        "no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // kWords ends at index 9, so a tenth check stops the build rather than reading past the end.
    static_assert(kCheckSpecs.size() < kWords.size(), "a word for the number of checks");
    return kWords[kCheckSpecs.size()];
}

} // namespace bolt

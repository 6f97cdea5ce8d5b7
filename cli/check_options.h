// The options that name a design on the command line: field texts, the
// pressure unit, the answers to the questions and the decimal separator. The
// check commands and the commands that ask the checks further questions
// (limits, sweep) share them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace boltcli {

struct CheckOptions {
    std::optional<std::string> design; // --design: a design file the other options override
    std::vector<std::string> sets;
    std::optional<std::string> unit; // empty: the design's, or bar
    std::optional<std::string> factor;
    bool cancel_factor = false;
    std::optional<std::string> confirm;
    std::optional<std::string> separator;
    bool json = false;
    std::optional<std::string> csv;
    std::optional<std::string> delimiter; // --delimiter: the CSV's, when not found from its header
    std::vector<std::string> bolts;       // --bolt, from the bolt catalogue
    std::optional<unsigned> jobs;         // --jobs: threads checking a batch
};

} // namespace boltcli

// Runs another program as a user would start it, for the benchmarks that time
// whole processes: the batch through the real command, and start-up.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace boltbench {

struct ChildCommand {
    std::vector<std::string> argv;        // argv[0] is the program's path
    std::vector<std::string> environment; // "NAME=value", in place of the parent's NAME
    bool capture_output = false;          // standard output to a pipe; otherwise /dev/null
    std::chrono::seconds timeout{60};     // for captured output: then the child is killed
};

struct ChildRun {
    bool started = false;
    bool timed_out = false;
    int exit_code = -1; // -1 when a signal ended it
    std::chrono::steady_clock::time_point started_at;
    std::chrono::steady_clock::duration wall{}; // from just before the start to its end
    long peak_rss_kib = 0;                      // the child's ru_maxrss
    std::string output;                         // when captured
};

ChildRun run_child(const ChildCommand& command);

} // namespace boltbench

// The libFuzzer entry point of one target, named by BOLTCHECK_FUZZ_TARGET at
// build time. A broken property aborts, which libFuzzer reports as a crash and
// keeps as an artifact.
#include "fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstdlib>

#ifndef BOLTCHECK_FUZZ_TARGET
#error "BOLTCHECK_FUZZ_TARGET names the target this entry point runs"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bolt::fuzz::FuzzTarget* const target =
        bolt::fuzz::find_fuzz_target(BOLTCHECK_FUZZ_TARGET);
    if (target == nullptr) {
        std::fputs("unknown fuzz target " BOLTCHECK_FUZZ_TARGET "\n", stderr);
        std::abort();
    }
    bolt::differential::Discrepancies found;
    target->run({data, size}, found);
    if (!found.empty()) {
        for (const std::string& line : found) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        std::abort();
    }
    return 0;
}

#!/usr/bin/env bash
# Builds the fuzz targets with clang++, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, fuzzes every target for the same fixed time, as
# many at once as there are usable cores, and fails when any of them finds an
# input that crashes, trips a sanitizer or breaks a property. Such an input is kept under
# fuzz/regressions/<target>/, where the normal build's CTest replays it.
#   fuzz/run.sh [seconds per target]          default 60, or FUZZ_SECONDS
#   FUZZ_TARGETS="read head" fuzz/run.sh 600  only some targets, for longer
#   FUZZ_BUILD_DIR=...                        default build-fuzz in the source tree
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${FUZZ_SECONDS:-60}}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(${FUZZ_TARGETS:-read read_rounding write conrod head main_bearing flywheel command_line design})

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBOLTCHECK_WINDOW=OFF -DBOLTCHECK_SANITIZE=ON -DBOLTCHECK_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Longer inputs than these add nothing but time: a field text of a few
# thousand characters already reaches the reader's long-text path.
declare -A max_len=([write]=10 [read]=6000 [read_rounding]=6000 [command_line]=4096 [design]=8192)

# One fuzzer for each core this script may use, the others waiting their turn;
# each keeps its exit status in a file of its own.
slots=$(nproc)
for target in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= slots)); do
        wait -n || true
    done
    mkdir -p "$work/corpus/$target" "$root/fuzz/regressions/$target"
    # New inputs go to the scratch corpus; the committed seeds are only read.
    (
        status=0
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
            -max_len="${max_len[$target]:-1024}" -print_final_stats=1 \
            -artifact_prefix="$root/fuzz/regressions/$target/" \
            "$work/corpus/$target" "$root/fuzz/corpus/$target" >"$work/$target.log" 2>&1 ||
            status=$?
        echo "$status" >"$work/$target.status"
    ) &
done
wait

failed=0
clean_targets=0
failed_targets=0
printf '%-14s %14s %10s  %s\n' target executions findings outcome
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    status=$(cat "$work/$target.status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log" | tail -n 1)
    findings=$(grep -c 'Test unit written to' "$work/$target.log" || true)
    if [[ $status -eq 0 ]]; then
        outcome=clean
        clean_targets=$((clean_targets + 1))
    else
        outcome="FAILED (exit $status)"
        failed=1
        failed_targets=$((failed_targets + 1))
    fi
    printf '%-14s %14s %10s  %s\n' "$target" "${runs:-?}" "$findings" "$outcome"
    if [[ $status -ne 0 ]]; then
        grep -v '^#[0-9]' "$work/$target.log" | tail -n 40 | sed "s/^/  $target | /"
    fi
done
echo "fuzz: $clean_targets passed, $failed_targets failed"
exit $failed

/*
 * Times the desktop program and a plain Qt window from process start to first paint, on each
 * screen at hand. Each start runs a child process, reads the first-paint line from its output and
 * subtracts the start moment from the printed clock reading. The desktop program has to run first,
 * since its widget count sets the baseline's; that count, or the fact that no report came, is kept
 * for all later benchmarks.
 */
#include "bench/child_process.h"
#include "bench/process_benchmarks.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace boltbench {

#if defined(BOLTCHECK_DESKTOP_PATH) && defined(BOLTCHECK_PLAIN_WINDOW_PATH)
namespace {

// What a program's first-paint line says (bench/first_paint_probe.h).
struct FirstPaint {
    long long monotonic_ns = 0;
    long long widgets = 0;
};

// Reads the number right behind the key and ignores what follows it: " widgets=131" and a line end
// give 131. A missing key or a key without digits gives nothing.
std::optional<long long> number_after(std::string_view line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    long long value = 0;
    const char* first = line.data() + at + key.size();
    const auto [end, error] = std::from_chars(first, line.data() + line.size(), value);
    if (error != std::errc{} || end == first) {
        return std::nullopt;
    }
    return value;
}

std::optional<FirstPaint> first_paint(std::string_view output) {
    const auto painted = number_after(output, "first-paint monotonic_ns=");
    const auto widgets = number_after(output, " widgets=");
    // Both numbers or none: half a line counts as no report.
    if (!painted || !widgets) {
        return std::nullopt;
    }
    return FirstPaint{*painted, *widgets};
}

// Qt wants a private runtime directory: the caller's, or one made for the run.
class RuntimeDirectory {
public:
    RuntimeDirectory() {
        if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set != nullptr && *set != '\0') {
            path_ = set;
            return;
        }
        std::string pattern = "/tmp/boltcheck-bench-runtime-XXXXXX";
        // mkdtemp writes the real name over the X's, so the pattern must be a writable string. If
        // it fails, the path stays /tmp and nothing is removed later.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            made_ = true;
        }
    }
    ~RuntimeDirectory() {
        // A directory taken from the caller's environment is left alone.
        if (made_) {
            rmdir(path_.c_str());
        }
    }
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_ = "/tmp";
    bool made_ = false;
};

const std::string& runtime_directory() {
    // Made at the first start, shared by all later ones and cleaned up when the benchmark process
    // exits.
    static const RuntimeDirectory directory;
    return directory.path();
}

struct Start {
    ChildRun run;
    std::optional<FirstPaint> paint;
};

// `widgets` is the baseline's one argument; the desktop program takes none (0).
Start start(const std::string& program, const std::string& platform, long long widgets) {
    ChildCommand command;
    command.argv = {program};
    if (widgets > 0) {
        command.argv.push_back(std::to_string(widgets));
    }
    command.environment = {"QT_QPA_PLATFORM=" + platform, "XDG_RUNTIME_DIR=" + runtime_directory()};
    command.capture_output = true;
    command.timeout = std::chrono::seconds(10);
    Start started{run_child(command), std::nullopt};
    started.paint = first_paint(started.run.output);
    return started;
}

// What the desktop program's starts so far have shown: its widget count, or
// that it does not report its first paint (a 10 s wait each time).
std::optional<long long> desktop_widgets;
bool desktop_silent = false;

std::optional<FirstPaint> start_desktop(const std::string& platform) {
    if (desktop_silent) {
        return std::nullopt;
    }
    const Start started = start(BOLTCHECK_DESKTOP_PATH, platform, 0);
    // One silent start settles it: later benchmarks that still lack a widget count are skipped at
    // once instead of waiting again.
    desktop_silent = !started.paint;
    if (started.paint) {
        desktop_widgets = started.paint->widgets;
    }
    return started.paint;
}

void BM_startup(benchmark::State& state, std::string platform, bool desktop) {
    const std::string program = desktop ? BOLTCHECK_DESKTOP_PATH : BOLTCHECK_PLAIN_WINDOW_PATH;
    // The desktop program's first start tells how many widgets the baseline is
    // to show; an untimed start of each program fills the font and page caches
    // that later starts find.
    if (!desktop_widgets && !start_desktop(platform)) {
        state.SkipWithError("the desktop program's probe does not report its first paint");
        return;
    }
    // Zero means no argument for the desktop program; the baseline is told to show as many widgets
    // as the desktop program reported.
    const long long widgets = desktop ? 0 : *desktop_widgets;
    start(program, platform, widgets);

    double peak_rss_kib = 0;
    long long painted_widgets = 0;
    for (auto _ : state) {
        const Start started = start(program, platform, widgets);
        if (!started.paint) {
            state.SkipWithError(started.run.timed_out ? "no first paint reported in 10 s"
                                                      : "the program ended before its first paint");
            // SkipWithError only marks the run as failed; the break keeps the lines below from
            // reading a paint that is not there.
            break;
        }
        const long long started_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         started.run.started_at.time_since_epoch())
                                         .count();
        // Both moments must come from the same clock. Painted at 5,120,000,000 ns and started at
        // 5,000,000,000 ns gives 0.12 s.
        state.SetIterationTime(static_cast<double>(started.paint->monotonic_ns - started_ns) *
                               1e-9);
        peak_rss_kib += static_cast<double>(started.run.peak_rss_kib);
        painted_widgets = started.paint->widgets;
    }
    // The sum is divided by the iterations when reported: three starts of 61,440 KiB add up to 180
    // MiB and show as 60.
    state.counters["peak_MiB"] =
        benchmark::Counter(peak_rss_kib / 1024.0, benchmark::Counter::kAvgIterations);
    state.counters["widgets"] = static_cast<double>(painted_widgets);
}

} // namespace

void register_startup_benchmarks(int runs) {
    // By the screen's name in the benchmark's, and the Qt platform that draws on it.
    std::vector<std::pair<std::string, std::string>> screens = {{"offscreen", "offscreen"}};
    // An empty DISPLAY counts as no X server.
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        screens.emplace_back("xvfb", "xcb");
    }
    for (const auto& [screen, platform] : screens) {
        for (const bool desktop : {true, false}) {
            // The goal table builds the same names from the screen, so both places must change
            // together.
            const std::string name =
                "startup/" + screen + (desktop ? "/boltcheck-desktop" : "/plain_qt");
            benchmark::RegisterBenchmark(name.c_str(), BM_startup, platform, desktop)
                ->UseManualTime()
                ->Iterations(runs)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

#else

// Without both program paths there is nothing to start, yet callers can still call this.
void register_startup_benchmarks(int) {}

#endif

} // namespace boltbench

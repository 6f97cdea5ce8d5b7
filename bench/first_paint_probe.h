// How start-up is measured from outside: a program of the benchmarks prints
// one line on standard output once its window's first frame is painted, and quits:
//   first-paint monotonic_ns=<CLOCK_MONOTONIC reading> widgets=<widgets in the window>
// The reader subtracts the moment it started the process: the process cannot
// know that moment to better than the kernel's 10 ms ticks.
#pragma once

class QWidget;

namespace boltbench {

// Watches `window` for its first paint; reports it and quits the application.
void report_first_paint_and_quit(QWidget& window);

} // namespace boltbench

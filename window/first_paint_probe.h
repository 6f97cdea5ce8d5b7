// How start-up is measured from outside: with BOLTCHECK_EXIT_AFTER_FIRST_PAINT=1
// in the environment, the program prints one line on standard output once its
// window's first frame is painted, and quits:
//   first-paint monotonic_ns=<CLOCK_MONOTONIC reading> widgets=<widgets in the window>
// The reader subtracts the moment it started the process: the process cannot
// know that moment to better than the kernel's 10 ms ticks.
#pragma once

class QWidget;

namespace boltbench {

// Watches `window` when the environment asks for it; does nothing otherwise.
void exit_after_first_paint_if_asked(QWidget& window);

} // namespace boltbench

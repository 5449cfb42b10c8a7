#pragma once

namespace app {

// Ctrl+C (SIGINT) and SIGTERM during a headless run: the signal is noted and the run stops before its next
// frame, so that it leaves as a normal exit does (its temporary data folder removed); then the process ends
// by the same signal, as the shell expects. A second signal ends it at once.
void catch_interrupts();
// The signal caught since catch_interrupts(), 0 when none.
int interrupt_signal();
// Ends the process by signal `number`, with the system's own handling of it.
[[noreturn]] void end_by_signal(int number);

}  // namespace app

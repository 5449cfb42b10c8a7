#pragma once

namespace testing_support {

// Counts every durable step SQLite takes on any file from now on in this process (a write, a truncation, a
// sync, a deletion) and ends the process at step `n` (1 the first) with `exit_code`, as a kill would: no
// clean-up, no flush, the step itself not done. 0 only counts. Installs itself as SQLite's default file
// layer, for stores opened after the call; meant for a forked child.
void end_process_at_file_step(int n, int exit_code);
// The steps counted so far.
int file_steps_so_far();

}  // namespace testing_support

/*
 * Puts a forwarding layer between SQLite and its default file layer, so that the process can be
 * ended at a chosen point in its file work. SQLite calls the wrapper functions, which hand their
 * arguments to the real layer; those that change or sync a file first pass through a shared
 * counter, which may exit. The counter, the limit and both method tables are process-wide, so
 * steps on different files add up in one sequence. Installation happens once, and later calls just
 * restart the count with a new limit.
 */
#include "tests/support/kill_at_write.h"

#include <sqlite3.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Null until the wrapper is installed, so it doubles as the installed flag.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_counting;
sqlite3_io_methods g_methods;
int g_steps = 0;
int g_end_at = 0;
int g_exit_code = 0;

// Our file record, with the real layer's right behind it.
struct CountingFile {
  // Must stay the first member: SQLite sees just this base, and the casts between the two types
  // rely on their sharing an address.
  sqlite3_file base;
};
// Adding one steps over a whole CountingFile to the real layer's record, in the same block that
// SQLite allocated.
sqlite3_file* real_of(sqlite3_file* f) {
  return reinterpret_cast<sqlite3_file*>(reinterpret_cast<CountingFile*>(f) + 1);
}

// Callers run this before forwarding. With a limit of 3, two steps reach the real layer and the
// third exits before its own call does.
void step() {
  ++g_steps;
  if (g_end_at > 0 && g_steps >= g_end_at) _exit(g_exit_code);
}

// Closing, like the reads, locks and shared-memory calls below, is uncounted, so it neither moves
// the step number nor ends the process.
int file_close(sqlite3_file* f) {
  return real_of(f)->pMethods->xClose(real_of(f));
}
int file_read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return real_of(f)->pMethods->xRead(real_of(f), out, n, at);
}
int file_write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  step();
  return real_of(f)->pMethods->xWrite(real_of(f), in, n, at);
}
int file_truncate(sqlite3_file* f, sqlite3_int64 size) {
  step();
  return real_of(f)->pMethods->xTruncate(real_of(f), size);
}
int file_sync(sqlite3_file* f, int flags) {
  step();
  return real_of(f)->pMethods->xSync(real_of(f), flags);
}
int file_size(sqlite3_file* f, sqlite3_int64* size) {
  return real_of(f)->pMethods->xFileSize(real_of(f), size);
}
int file_lock(sqlite3_file* f, int level) {
  return real_of(f)->pMethods->xLock(real_of(f), level);
}
int file_unlock(sqlite3_file* f, int level) {
  return real_of(f)->pMethods->xUnlock(real_of(f), level);
}
int file_reserved(sqlite3_file* f, int* out) {
  return real_of(f)->pMethods->xCheckReservedLock(real_of(f), out);
}
int file_control(sqlite3_file* f, int op, void* arg) {
  return real_of(f)->pMethods->xFileControl(real_of(f), op, arg);
}
int file_sector(sqlite3_file* f) {
  return real_of(f)->pMethods->xSectorSize(real_of(f));
}
int file_device(sqlite3_file* f) {
  return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f));
}
int file_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return real_of(f)->pMethods->xShmMap(real_of(f), region, size, extend, out);
}
int file_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
  return real_of(f)->pMethods->xShmLock(real_of(f), offset, n, flags);
}
void file_shm_barrier(sqlite3_file* f) {
  real_of(f)->pMethods->xShmBarrier(real_of(f));
}
int file_shm_unmap(sqlite3_file* f, int remove) {
  return real_of(f)->pMethods->xShmUnmap(real_of(f), remove);
}
int file_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return real_of(f)->pMethods->xFetch(real_of(f), at, n, out);
}
int file_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return real_of(f)->pMethods->xUnfetch(real_of(f), at, p);
}

int vfs_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  sqlite3_file* real = real_of(f);
  // The real layer is passed its own vfs pointer, not the wrapper's, because it may look up its
  // own data through it.
  const int rc = g_real->xOpen(g_real, name, real, flags, out_flags);
  // The methods version follows the real file's, so SQLite asks only for what that file has.
  if (rc == SQLITE_OK && real->pMethods) {
    g_methods.iVersion = real->pMethods->iVersion < 3 ? real->pMethods->iVersion : 3;
    f->pMethods = &g_methods;
  } else {
    // Null methods tell SQLite that this file needs no xClose.
    f->pMethods = nullptr;
  }
  return rc;
}
int vfs_delete(sqlite3_vfs*, const char* name, int sync_dir) {
  // In rollback-journal mode, deleting the journal is what commits, so ending here leaves a
  // journal for the next open to roll back. A directory sync requested with the deletion is not
  // counted separately.
  step();
  return g_real->xDelete(g_real, name, sync_dir);
}
int vfs_access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_real->xAccess(g_real, name, flags, out);
}
int vfs_full_pathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
int vfs_randomness(sqlite3_vfs*, int n, char* out) {
  return g_real->xRandomness(g_real, n, out);
}
int vfs_sleep(sqlite3_vfs*, int us) {
  return g_real->xSleep(g_real, us);
}
int vfs_current_time(sqlite3_vfs*, double* out) {
  return g_real->xCurrentTime(g_real, out);
}
int vfs_last_error(sqlite3_vfs*, int n, char* out) {
  return g_real->xGetLastError(g_real, n, out);
}
int vfs_current_time64(sqlite3_vfs*, sqlite3_int64* out) {
  return g_real->xCurrentTimeInt64(g_real, out);
}

}  // namespace

void end_process_at_file_step(int n, int exit_code) {
  g_end_at = n;
  g_exit_code = exit_code;
  g_steps = 0;
  // A second installation would find the wrapper itself as the default layer, and it would then
  // forward to itself without end.
  if (g_real) return;
  sqlite3_initialize();
  g_real = sqlite3_vfs_find(nullptr);
  // Initialised by position, so the order must match sqlite3_io_methods. The leading 3 is replaced
  // at each successful open.
  g_methods = sqlite3_io_methods{
      3,           file_close,   file_read,     file_write,       file_truncate,  file_sync,
      file_size,   file_lock,    file_unlock,   file_reserved,    file_control,   file_sector,
      file_device, file_shm_map, file_shm_lock, file_shm_barrier, file_shm_unmap, file_fetch,
      file_unfetch};
  g_counting = sqlite3_vfs{};
  g_counting.iVersion = 2;
  // SQLite allocates this many bytes per open file, so it must cover both records.
  g_counting.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real->szOsFile;
  g_counting.mxPathname = g_real->mxPathname;
  g_counting.zName = "counting";
  g_counting.xOpen = vfs_open;
  g_counting.xDelete = vfs_delete;
  g_counting.xAccess = vfs_access;
  g_counting.xFullPathname = vfs_full_pathname;
  g_counting.xRandomness = vfs_randomness;
  g_counting.xSleep = vfs_sleep;
  g_counting.xCurrentTime = vfs_current_time;
  g_counting.xGetLastError = vfs_last_error;
  g_counting.xCurrentTimeInt64 = vfs_current_time64;
  // The 1 makes it the default. SQLite keeps the pointer, which is why the struct is static.
  sqlite3_vfs_register(&g_counting, 1);
}

int file_steps_so_far() {
  return g_steps;
}

}  // namespace testing_support

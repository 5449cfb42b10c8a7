// posix_spawnp, which emscripten's C library declares but does not have: a page starts no programs. Links
// open through the page instead (app/web/web_system.cpp).
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const*, char* const*) {
  return ENOSYS;
}

#include "engine/backend/sdl/quiet_alsa.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <mutex>
#endif

namespace eng {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// ALSA's error handler: the source file, line and function of the complaint, an error code, then a printf
// format and its arguments.
void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

}  // namespace

void quiet_alsa_messages() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The same library SDL opens by this name; it stays open, so the handler stays set.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
      set(drop_alsa_message);
  });
}
#else
void quiet_alsa_messages() {}
#endif

}  // namespace eng

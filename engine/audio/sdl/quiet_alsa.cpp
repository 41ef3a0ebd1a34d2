#include "engine/audio/sdl/quiet_alsa.h"

#include <dlfcn.h>

namespace engine {
namespace {

// alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler, declared here so that the
// build needs no ALSA headers and the program runs where alsa-lib is missing.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() {
  // The name SDL opens, so that both handles are the one library with one error handler.
  library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  setHandler(true);
}

QuietAlsa::~QuietAlsa() {
  setHandler(false);
  if (library_) dlclose(library_);
}

void QuietAlsa::setHandler(bool quiet) {
  if (!library_) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
  // A null handler is alsa-lib's own, which writes to standard error.
  if (set) set(quiet ? &silent : nullptr);
}

}  // namespace engine

/*
 * Takes the game's hooks and turns sending off only for a null host; an empty host string leaves
 * them unchanged.
 */
#include "programs/web_hooks.h"

#include "app/app_hooks.h"

namespace programs {

engine::platform::GameHooks webHooks(const char* analytics_host) {
  engine::platform::GameHooks hooks = app::hooks();
  if (!analytics_host) {
    hooks.http.send = false;
    hooks.http.withheld_error =
        "not sent: the page sends analytics hits only when its address names a host "
        "(?analytics=HOST)";
  }
  return hooks;
}

}  // namespace programs

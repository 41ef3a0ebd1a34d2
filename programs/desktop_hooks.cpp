/*
 * Takes the app's hooks and, for a null host only, turns off HTTP sending and sets the error text;
 * any other host leaves them unchanged.
 */
#include "programs/desktop_hooks.h"

#include "app/app_hooks.h"

namespace programs {

engine::platform::GameHooks desktopHooks(const char* analytics_host) {
  engine::platform::GameHooks hooks = app::hooks();
  if (!analytics_host) {
    hooks.http.send = false;
    hooks.http.withheld_error =
        "not sent: a desktop run sends analytics hits only when ORVANE_ANALYTICS_HOST names a host";
  }
  return hooks;
}

}  // namespace programs

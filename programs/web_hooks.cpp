#include "programs/web_hooks.h"

#include "app/app_hooks.h"

namespace programs {

engine::platform::GameHooks webHooks() {
  engine::platform::GameHooks hooks = app::hooks();
  hooks.http.send = false;
  hooks.http.withheld_error = "not sent: the page sends no analytics hits";
  return hooks;
}

}  // namespace programs

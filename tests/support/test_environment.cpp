// Linked into every unit test: no test needs a sound card, and analytics hits stay on this
// machine (a closed port unless the test starts its own server). A value already set in the
// environment wins.
#include <cstdlib>

namespace {
const bool g_environment_set = [] {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ORVANE_ANALYTICS_HOST", "127.0.0.1:9", 0);
  return true;
}();
}  // namespace

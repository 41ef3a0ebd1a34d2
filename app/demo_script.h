#pragma once

namespace app {

// The built-in playthrough of `--demo`, a runner script (kept as app/demo/*.script, one per step).
const char* demoScript();

}  // namespace app

#pragma once

namespace app {

// The built-in playthrough of `--demo`, a runner script (kept as app/demo.script).
const char* demoScript();

}  // namespace app

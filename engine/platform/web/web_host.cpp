#include "engine/platform/web/web_host.h"

// The page's handling of a host call (library_orvane.js).
extern "C" void orvane_host_call(const char* method);

namespace engine::platform {

bool WebHost::callStatic(const std::string& class_path, const std::string& method,
                         const std::string& signature) {
  if (!registry_->callStatic(class_path, method, signature)) return false;
  orvane_host_call(method.c_str());
  return true;
}

}  // namespace engine::platform

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine::host {

// Class-level calls into the host application, looked up by class path, method name and
// type signature. A failed look-up makes the call a silent no-op. The back end is real JNI
// on a phone or under a JVM, and a registry of host methods on the desktop and headless.
class Backend {
 public:
  virtual ~Backend() = default;
  // Calls a class-level method that takes no arguments; false when it was not found.
  virtual bool callStatic(const std::string& class_path, const std::string& method,
                          const std::string& signature) = 0;
};

// Installs the back end (the previous one is dropped). Without one every call is a no-op.
void setBackend(std::unique_ptr<Backend> backend);
Backend* backend();

bool callStatic(const std::string& class_path, const std::string& method,
                const std::string& signature);

// The desktop/headless back end: the program registers the host methods it offers; each
// call that is found writes `host: <method>` to the trace and runs the method.
class Registry : public Backend {
 public:
  void add(const std::string& class_path, const std::string& method, const std::string& signature,
           std::function<void()> fn = {});
  void remove(const std::string& class_path, const std::string& method);
  bool callStatic(const std::string& class_path, const std::string& method,
                  const std::string& signature) override;

 private:
  std::map<std::tuple<std::string, std::string, std::string>, std::function<void()>> methods_;
};

}  // namespace engine::host

// Linked into every test program: the environment of tests/CMakeLists.txt is taken on before
// any test runs. A value already set in the environment wins.
#include "tests/support/test_environment.h"

#include <cstdlib>
#include <sstream>

namespace orvane_test {

std::map<std::string, std::string> testEnvironment() {
  std::map<std::string, std::string> env;
  std::istringstream all(ORVANE_TEST_ENVIRONMENT);
  for (std::string entry; std::getline(all, entry, '|');) {
    const size_t equals = entry.find('=');
    if (equals != std::string::npos) env[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return env;
}

namespace {
const bool g_environment_set = [] {
  for (const auto& [name, value] : testEnvironment()) setenv(name.c_str(), value.c_str(), 0);
  return true;
}();
}  // namespace

}  // namespace orvane_test

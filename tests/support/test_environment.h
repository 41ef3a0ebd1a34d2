#pragma once

#include <map>
#include <string>

namespace orvane_test {

// The environment every test runs in, as tests/CMakeLists.txt sets it (NAME -> value): test
// programs take it on at start, and give it to the programs they run.
std::map<std::string, std::string> testEnvironment();

}  // namespace orvane_test

#pragma once

#include <sstream>
#include <string>

#include "app/demo_script.h"

// The built-in playthrough up to one of its moments: the demo script's lines before its line
// `shot <picture>`, without the pictures it takes on the way (a benchmark needs the state,
// not the files). Empty when the demo takes no such picture.
inline std::string demoBefore(const std::string& picture) {
  std::istringstream demo(app::demoScript());
  std::string before;
  for (std::string line; std::getline(demo, line);) {
    if (line == "shot " + picture) return before;
    if (line.rfind("shot ", 0) != 0) before += line + "\n";
  }
  return "";
}

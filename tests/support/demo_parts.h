#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The built-in playthrough's scripts as the source tree keeps them (app/demo/, one per step).

// The text of one part, e.g. "3_burgerscene3.script"; empty when it cannot be read.
inline std::string demoPart(const std::string& name) {
  std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/app/demo/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The built-in playthrough as the game plays it, without its pictures (`shot` lines left out).
inline std::string withoutShots(const std::string& script) {
  std::string kept;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("shot ", 0) != 0) kept += line + "\n";
  return kept;
}

// The pictures a script takes (its `shot` lines), in order.
inline std::vector<std::string> shotsOf(const std::string& script) {
  std::vector<std::string> shots;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("shot ", 0) == 0) shots.push_back(line.substr(5));
  return shots;
}

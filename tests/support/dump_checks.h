#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// Reading a program's trace and the scenes it dumped: a node of a dump by its name, a field of
// it checked against a short "name:field=value" text, and a step's trace walked dump by dump.

namespace orvane_test {

using Lines = std::vector<std::string>;
using Json = nlohmann::json;

inline Lines linesOf(const std::string& text) {
  Lines out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The node named `name` anywhere under `json` (depth first, the node itself first); null when
// there is none.
inline const Json* findNode(const Json& json, const std::string& name) {
  if (!json.is_object()) return nullptr;
  if (auto it = json.find("name"); it != json.end() && *it == name) return &json;
  if (auto it = json.find("children"); it != json.end() && it->is_array())
    for (const Json& child : *it)
      if (const Json* found = findNode(child, name)) return found;
  return nullptr;
}

// A dump number to the nearest whole number (dumps print floats such as 389.99998).
inline long rounded(double v) { return std::lround(v); }

// A field of a dumped node as the checks write it: positions, scales and the rotation
// rounded to whole numbers, booleans as true and false, texts as they are.
inline std::string fieldText(const Json& node, const std::string& field) {
  auto it = node.find(field);
  if (it == node.end()) return "<no " + field + ">";
  const bool whole =
      field == "x" || field == "y" || field == "sx" || field == "sy" || field == "rot";
  if (it->is_number() && whole) return std::to_string(rounded(it->get<double>()));
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// Checks "name:field=value" on the dump (a value "park" is the park position, 20000).
inline void expectNode(const Json& dump, const std::string& check) {
  const size_t colon = check.find(':'), equals = check.find('=');
  ASSERT_TRUE(colon != std::string::npos && equals != std::string::npos && colon < equals)
      << "bad check '" << check << "'";
  const std::string name = check.substr(0, colon);
  const std::string field = check.substr(colon + 1, equals - colon - 1);
  std::string want = check.substr(equals + 1);
  if (want == "park") want = "20000";
  const Json* node = findNode(dump, name);
  ASSERT_NE(node, nullptr) << "no node '" << name << "' in the dump";
  EXPECT_EQ(fieldText(*node, field), want) << name << " " << field;
}

// The text of the dumped scene's instruction line, and whether it shows.
inline std::string instructionText(const Json& dump) {
  const Json* label = findNode(dump, "instruction");
  return label ? label->value("text", "<no text>") : "<no instruction>";
}
inline bool instructionShown(const Json& dump) {
  const Json* label = findNode(dump, "instruction");
  return label && label->value("visible", false);
}

// Whether a trace line is one of the voice's (the spoken instructions, beside the game's own
// sounds).
inline bool isVoiceLine(const std::string& line) { return line.rfind("audio: voice ", 0) == 0; }

// Walks the trace of one step: from the line "scene: <step>" on, the sound lines (the music's
// and the effects', not the voice's) between two dumps are gathered and each dump up to
// `last_stage` is handed with them to `check`; then "scene: <next>" must come once, after the last
// stage. `dump_stage`, when given, says which stage a dump ends (the stage before again, for a step
// shown twice).
struct StepWalk {
  std::string step, next;
  int last_stage = 0;
  std::function<void(const Json& dump, int stage, const Lines& sounds)> check;
  std::function<int(const Json& dump, int stage)> dump_stage;
};

inline void walkStep(const Lines& lines, const StepWalk& walk) {
  bool in_step = false;
  int stage = 0, next_runs = 0;
  Lines sounds;
  for (const std::string& line : lines) {
    if (line == "scene: " + walk.step) {
      in_step = true;
    } else if (!in_step) {
      continue;
    } else if (line == "scene: " + walk.next) {
      EXPECT_GT(stage, walk.last_stage) << walk.next << " came at stage " << stage;
      ++next_runs;
    } else if (line.rfind("audio: ", 0) == 0 && !isVoiceLine(line) && stage <= walk.last_stage) {
      sounds.push_back(line);
    } else if (line.rfind("dump: ", 0) == 0 && stage <= walk.last_stage) {
      const Json dump = Json::parse(line.substr(6), nullptr, false);
      ASSERT_FALSE(dump.is_discarded()) << "a dump that is no JSON: " << line.substr(0, 200);
      if (walk.dump_stage) stage = walk.dump_stage(dump, stage);
      SCOPED_TRACE("stage " + std::to_string(stage));
      walk.check(dump, stage, sounds);
      ++stage;
      sounds.clear();
    }
  }
  ASSERT_TRUE(in_step) << walk.step << " never ran";
  EXPECT_GT(stage, walk.last_stage) << "the trace ends at stage " << stage;
  EXPECT_EQ(next_runs, 1) << walk.next << " ran " << next_runs << " times, expected once";
}

}  // namespace orvane_test

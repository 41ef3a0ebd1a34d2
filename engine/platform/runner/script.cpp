#include "engine/platform/runner/script.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/game_driver.h"

namespace engine::platform {
namespace {

struct Line {
  std::vector<std::string> words;
  std::string rest_after_two;  // "host NAME TEXT": the text as written (may hold spaces)
};

// What a number of a command may be. Everything from outside is bounded: a count or a wait
// runs at most one game-hour, points lie near the screen, sizes are what GL can make.
struct Range {
  const char* what;
  double min, max;
  bool whole;
};
constexpr Range kCoordinate{"a coordinate", -100000, 100000, false};
constexpr Range kTouchId{"a touch id", 0, 1000, true};
constexpr Range kFrames{"a frame count", 0, 216000, true};
constexpr Range kSeconds{"a time in seconds", 0, 3600, false};
constexpr Range kMoves{"a number of moves", 1, 10000, true};
constexpr Range kSurfaceSide{"a surface size", 1, 16384, true};

// Parses `s` as a finite number within `r`; otherwise says why.
bool number(const std::string& s, const Range& r, double* out, std::string* why) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || !end || *end != '\0') {
    *why = "not a number: '" + s + "'";
    return false;
  }
  if (!std::isfinite(v) || v < r.min || v > r.max || (r.whole && v != std::floor(v))) {
    *why = "'" + s + "' is not " + r.what + " (" + (r.whole ? "a whole number " : "") + "from " +
           fmtNumber(r.min) + " to " + fmtNumber(r.max) + ")";
    return false;
  }
  *out = v;
  return true;
}

// Reads the numbers of words `first`.. as `ranges` says: `count` of them, up to `optional`
// more.
bool numbers(const Line& l, size_t first, size_t count, size_t optional,
             std::initializer_list<Range> ranges, std::vector<double>* out, std::string* why) {
  const size_t given = l.words.size() - first;
  if (given < count || given > count + optional) {
    *why = "expected " + std::to_string(count) +
           (optional ? " to " + std::to_string(count + optional) : std::string()) + " numbers";
    return false;
  }
  for (size_t i = first; i < l.words.size(); ++i) {
    double v = 0;
    if (!number(l.words[i], ranges.begin()[i - first], &v, why)) return false;
    out->push_back(v);
  }
  return true;
}

bool run(const Line& l, GameDriver& g, std::string* why) {
  const std::string& cmd = l.words[0];
  std::vector<double> n;
  auto f = [&n](size_t i) { return static_cast<float>(n[i]); };
  auto id = [&n](size_t i) { return n.size() > i ? static_cast<int>(n[i]) : 0; };
  using Touch = void (GameDriver::*)(float, float, int);
  static const std::map<std::string, Touch> touches = {{"down", &GameDriver::down},
                                                       {"move", &GameDriver::move},
                                                       {"up", &GameDriver::up},
                                                       {"cancel", &GameDriver::cancel}};
  if (auto t = touches.find(cmd); t != touches.end()) {
    if (!numbers(l, 1, 2, 1, {kCoordinate, kCoordinate, kTouchId}, &n, why)) return false;
    (g.*(t->second))(f(0), f(1), id(2));
  } else if (cmd == "tap") {
    if (!numbers(l, 1, 2, 0, {kCoordinate, kCoordinate}, &n, why)) return false;
    g.tap(f(0), f(1));
  } else if (cmd == "drag") {
    if (!numbers(l, 1, 4, 1, {kCoordinate, kCoordinate, kCoordinate, kCoordinate, kMoves}, &n, why))
      return false;
    g.drag(f(0), f(1), f(2), f(3), n.size() > 4 ? static_cast<int>(n[4]) : 10);
  } else if (cmd == "wait") {
    if (!numbers(l, 1, 1, 0, {kSeconds}, &n, why)) return false;
    g.wait(n[0]);
  } else if (cmd == "frames") {
    if (!numbers(l, 1, 1, 0, {kFrames}, &n, why)) return false;
    g.frames(static_cast<int>(n[0]));
  } else if (cmd == "back" || cmd == "pause" || cmd == "resume" || cmd == "dump") {
    if (l.words.size() != 1) {
      *why = cmd + " takes no arguments";
      return false;
    }
    if (cmd == "back") g.back();
    if (cmd == "pause") g.pause();
    if (cmd == "resume") g.resume();
    if (cmd == "dump") g.dump();
  } else if (cmd == "key") {
    if (l.words.size() != 2 || l.words[1].size() != 1) {
      *why = "key needs one letter";
      return false;
    }
    if (!g.key(l.words[1][0])) {
      *why = "the game gives the key '" + l.words[1] + "' no meaning";
      return false;
    }
  } else if (cmd == "surface") {
    if (!numbers(l, 1, 2, 0, {kSurfaceSide, kSurfaceSide}, &n, why)) return false;
    g.surface(static_cast<int>(n[0]), static_cast<int>(n[1]));
  } else if (cmd == "host") {
    if (l.words.size() < 2) {
      *why = "host needs a method name";
      return false;
    }
    if (!g.native(l.words[1], l.rest_after_two)) {
      *why = "unknown host method '" + l.words[1] + "'";
      return false;
    }
  } else if (cmd == "shot") {
    if (l.words.size() != 2) {
      *why = "shot needs one file name";
      return false;
    }
    // Without drawing there is no picture to take, and the trace says so; a picture that
    // could not be written would be lost without a word, so the run stops.
    if (!g.shot(l.words[1]) && g.drawing()) {
      *why = "cannot write the shot " + g.shotPath(l.words[1]) + " (the trace's log says why)";
      return false;
    }
  } else {
    *why = "unknown command '" + cmd + "'";
    return false;
  }
  return true;
}

Line split(const std::string& text) {
  Line l;
  std::istringstream in(text);
  std::string w;
  while (in >> w) l.words.push_back(w);
  if (l.words.size() >= 2) {
    // The text after the method name, as written.
    const size_t at = text.find(l.words[1], text.find(l.words[0]) + l.words[0].size());
    size_t start = at + l.words[1].size();
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    l.rest_after_two = text.substr(start);
    while (!l.rest_after_two.empty() &&
           (l.rest_after_two.back() == ' ' || l.rest_after_two.back() == '\r'))
      l.rest_after_two.pop_back();
  }
  return l;
}

// No command comes near this; a longer line (a stream without line breaks) is refused before
// it is read into memory whole.
constexpr size_t kMaxLine = 64 * 1024;

enum class Read { Line, End, TooLong };

// The next line of `in` without its '\n', read a character at a time up to kMaxLine.
Read readLine(std::istream& in, std::string* line) {
  line->clear();
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) return line->empty() ? Read::End : Read::Line;
    if (c == '\n') return Read::Line;
    if (line->size() == kMaxLine) return Read::TooLong;
    line->push_back(static_cast<char>(c));
  }
}

}  // namespace

bool runScript(std::istream& in, const std::string& name, GameDriver& game, std::string* error) {
  std::string text;
  int number_of_line = 0;
  while (!game.ended()) {
    const Read read = readLine(in, &text);
    if (read == Read::End) break;
    ++number_of_line;
    if (read == Read::TooLong) {
      *error = name + ":" + std::to_string(number_of_line) + ": line longer than " +
               std::to_string(kMaxLine) + " bytes";
      return false;
    }
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    Line l = split(text);
    if (l.words.empty()) continue;
    std::string why;
    if (!run(l, game, &why)) {
      *error = name + ":" + std::to_string(number_of_line) + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace engine::platform

#include "engine/platform/runner/script.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/geometry.h"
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
  // Completes the message "'x' is not ...", so the text carries its own article.
  const char* what;
  double min, max;
  bool whole;
};
constexpr Range kCoordinate{"a coordinate", -100000, 100000, false};
constexpr Range kTouchId{"a touch id", 0, 1000, true};
// 216000 frames at 60 a second are 3600 seconds, the same hour that kSeconds allows.
constexpr Range kFrames{"a frame count", 0, 216000, true};
constexpr Range kSeconds{"a time in seconds", 0, 3600, false};
constexpr Range kMoves{"a number of moves", 1, 10000, true};
constexpr Range kSurfaceSide{"a surface size", 1, 16384, true};

// Parses `s` as a finite number within `r`; otherwise says why.
bool number(const std::string& s, const Range& r, double* out, std::string* why) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use; requiring the end of the string there
  // refuses "12px", which would otherwise read as 12.
  if (s.empty() || !end || *end != '\0') {
    *why = "not a number: '" + s + "'";
    return false;
  }
  // strtod also accepts "inf" and "nan". NaN compares false with both bounds, so the range test
  // alone would let it through. For a whole range, 2.5 fails because floor gives 2.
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
  // `first` must not exceed the word count, or this unsigned subtraction wraps. The callers pass
  // 1, and a line that reaches them has at least its command word.
  const size_t given = l.words.size() - first;
  if (given < count || given > count + optional) {
    *why = "expected " + std::to_string(count) +
           (optional ? " to " + std::to_string(count + optional) : std::string()) + " numbers";
    return false;
  }
  for (size_t i = first; i < l.words.size(); ++i) {
    double v = 0;
    // Ranges are matched by position, so `ranges` needs an entry for each optional number too.
    if (!number(l.words[i], ranges.begin()[i - first], &v, why)) return false;
    out->push_back(v);
  }
  return true;
}

// What `l` asks for, as steps: calls on the game and the frames between them. False, with
// `why`, for a bad line (nothing of it is done).
bool parse(const Line& l, std::vector<ScriptPlayer::Step>* steps, std::string* why) {
  const std::string& cmd = l.words[0];
  std::vector<double> n;
  auto f = [&n](size_t i) { return static_cast<float>(n[i]); };
  auto id = [&n](size_t i) { return n.size() > i ? static_cast<int>(n[i]) : 0; };
  auto call = [steps](std::function<void(GameDriver&)> fn) {
    steps->push_back({[fn = std::move(fn)](GameDriver& g, std::string*) {
                        fn(g);
                        return true;
                      },
                      0});
  };
  auto frames = [steps](int count) {
    if (count > 0) steps->push_back({{}, count});
  };
  using Touch = void (GameDriver::*)(float, float, int);
  static const std::map<std::string, Touch> touches = {{"down", &GameDriver::down},
                                                       {"move", &GameDriver::move},
                                                       {"up", &GameDriver::up},
                                                       {"cancel", &GameDriver::cancel}};
  if (auto t = touches.find(cmd); t != touches.end()) {
    if (!numbers(l, 1, 2, 1, {kCoordinate, kCoordinate, kTouchId}, &n, why)) return false;
    call(
        [touch = t->second, x = f(0), y = f(1), i = id(2)](GameDriver& g) { (g.*touch)(x, y, i); });
  } else if (cmd == "tap") {
    if (!numbers(l, 1, 2, 0, {kCoordinate, kCoordinate}, &n, why)) return false;
    call([x = f(0), y = f(1)](GameDriver& g) { g.tap(x, y); });
  } else if (cmd == "drag") {
    if (!numbers(l, 1, 4, 1, {kCoordinate, kCoordinate, kCoordinate, kCoordinate, kMoves}, &n, why))
      return false;
    // As GameDriver::drag does it, with its frames as steps of their own.
    const Vec2 from(f(0), f(1)), to(f(2), f(3));
    const int moves = n.size() > 4 ? static_cast<int>(n[4]) : 10;
    call([from](GameDriver& g) { g.down(from.x, from.y); });
    for (int i = 1; i <= moves; ++i) {
      const Vec2 at = dragStop(from, to, i, moves);
      call([at](GameDriver& g) { g.move(at.x, at.y); });
      frames(1);
    }
    call([to](GameDriver& g) { g.up(to.x, to.y); });
  } else if (cmd == "wait") {
    if (!numbers(l, 1, 1, 0, {kSeconds}, &n, why)) return false;
    frames(framesFor(n[0]));
  } else if (cmd == "frames") {
    if (!numbers(l, 1, 1, 0, {kFrames}, &n, why)) return false;
    frames(static_cast<int>(n[0]));
  } else if (cmd == "back" || cmd == "pause" || cmd == "resume" || cmd == "dump") {
    if (l.words.size() != 1) {
      *why = cmd + " takes no arguments";
      return false;
    }
    if (cmd == "back") call([](GameDriver& g) { g.back(); });
    if (cmd == "pause") call([](GameDriver& g) { g.pause(); });
    if (cmd == "resume") call([](GameDriver& g) { g.resume(); });
    if (cmd == "dump") call([](GameDriver& g) { g.dump(); });
  } else if (cmd == "key") {
    if (l.words.size() != 2 || l.words[1].size() != 1) {
      *why = "key needs one letter";
      return false;
    }
    steps->push_back({[key = l.words[1]](GameDriver& g, std::string* w) {
                        if (g.key(key[0])) return true;
                        *w = "the game gives the key '" + key + "' no meaning";
                        return false;
                      },
                      0});
  } else if (cmd == "surface") {
    if (!numbers(l, 1, 2, 0, {kSurfaceSide, kSurfaceSide}, &n, why)) return false;
    call([w = static_cast<int>(n[0]), h = static_cast<int>(n[1])](GameDriver& g) {
      g.surface(w, h);
    });
  } else if (cmd == "host") {
    if (l.words.size() < 2) {
      *why = "host needs a method name";
      return false;
    }
    steps->push_back({[name = l.words[1], text = l.rest_after_two](GameDriver& g, std::string* w) {
                        if (g.native(name, text)) return true;
                        *w = "unknown host method '" + name + "'";
                        return false;
                      },
                      0});
  } else if (cmd == "shot") {
    if (l.words.size() != 2) {
      *why = "shot needs one file name";
      return false;
    }
    // Without drawing there is no picture to take, and the trace says so; a picture that
    // could not be written would be lost without a word, so the run stops.
    steps->push_back({[file = l.words[1]](GameDriver& g, std::string* w) {
                        if (g.shot(file) || !g.drawing()) return true;
                        *w = "cannot write the shot " + g.shotPath(file) +
                             " (the trace's log says why)";
                        return false;
                      },
                      0});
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
  // The search for the second word starts behind the first, since it may also occur inside it. In
  // "host st a  b" it starts at index 4 and finds "st" at 5, not at 2 within "host"; the rest is
  // "a  b", with both spaces kept.
  if (l.words.size() >= 2) {
    // The text after the method name, as written.
    const size_t at = text.find(l.words[1], text.find(l.words[0]) + l.words[0].size());
    size_t start = at + l.words[1].size();
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    l.rest_after_two = text.substr(start);
    // Removes the '\r' of a CRLF line and the spaces left in front of a comment that was cut off.
    while (!l.rest_after_two.empty() &&
           (l.rest_after_two.back() == ' ' || l.rest_after_two.back() == '\r'))
      l.rest_after_two.pop_back();
  }
  return l;
}

// No command comes near this; a longer line (a stream without line breaks) is refused before
// it is read into memory whole.
constexpr size_t kMaxLine = 64 * 1024;

// After TooLong the remainder of the line is still in the stream, so reading on would take it for
// a new line.
enum class Read { Line, End, TooLong };

// The next line of `in` without its '\n', read a character at a time up to kMaxLine.
Read readLine(std::istream& in, std::string* line) {
  line->clear();
  // Reading from the buffer directly leaves the stream's state flags alone; the end shows only in
  // the returned character.
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
    // A last line without '\n' still counts as a line; the call after it reports End.
    if (c == std::char_traits<char>::eof()) return line->empty() ? Read::End : Read::Line;
    if (c == '\n') return Read::Line;
    // Tested after '\n', so a line of exactly kMaxLine bytes is accepted.
    if (line->size() == kMaxLine) return Read::TooLong;
    line->push_back(static_cast<char>(c));
  }
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}

bool ScriptPlayer::beforeFrame(GameDriver& game) {
  for (;;) {
    if (!error_.empty() || game.ended()) return false;
    if (next_ == steps_.size()) {
      steps_.clear();
      next_ = 0;
      if (!readCommand()) return false;
      continue;
    }
    Step& step = steps_[next_];
    if (step.frames > 0) {
      // One frame of the step's is made now, by the caller.
      if (--step.frames == 0) ++next_;
      return true;
    }
    ++next_;
    std::string why;
    if (!step.call(game, &why)) {
      error_ = name_ + ":" + std::to_string(line_) + ": " + why;
      return false;
    }
  }
}

bool ScriptPlayer::readCommand() {
  std::string text;
  for (;;) {
    const Read read = readLine(in_, &text);
    if (read == Read::End) return false;
    ++line_;
    if (read == Read::TooLong) {
      error_ = name_ + ":" + std::to_string(line_) + ": line longer than " +
               std::to_string(kMaxLine) + " bytes";
      return false;
    }
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    Line l = split(text);
    if (l.words.empty()) continue;
    std::string why;
    if (!parse(l, &steps_, &why)) {
      steps_.clear();
      error_ = name_ + ":" + std::to_string(line_) + ": " + why;
      return false;
    }
    return true;
  }
}

bool runScript(std::istream& in, const std::string& name, GameDriver& game, std::string* error) {
  ScriptPlayer player(in, name);
  while (player.beforeFrame(game)) game.frames(1);
  if (player.error().empty()) return true;
  *error = player.error();
  return false;
}

}  // namespace engine::platform

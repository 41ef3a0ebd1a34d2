/*
 * Turns the command line into ProgramOptions and builds the texts that explain it. parseOptions
 * reads the arguments once, left to right, and stops at the first bad one with a message for the
 * caller to print beside usage(). helpText opens with that same usage and works in lines made from
 * the game's own keys and native methods. The functions share no state beyond a column width.
 */
#include "engine/platform/runner/options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine::platform {

namespace {

// The help's script commands fill this width before their meaning.
constexpr size_t kCommandWidth = 28;

// One line of the help per native method of the game: `host NAME [TEXT]` and its meaning.
std::string nativeLines(const std::vector<NativeMethod>& natives) {
  std::string out;
  for (const NativeMethod& n : natives) {
    std::string command = "  host " + n.name + (n.takes_text ? " TEXT" : "");
    // Pads to 29 columns, where the meanings of the fixed commands in helpText also start. A
    // ten-letter name with TEXT takes 22 columns and gets 7 spaces; a command of 29 or more runs
    // past the column but still gets one space before its meaning.
    command.resize(std::max(command.size() + 1, kCommandWidth + 1), ' ');
    out += command + n.help + "\n";
  }
  return out;
}

// The keys of the window: the back key, then the game's own.
std::string keyLines(const std::vector<GameKey>& keys) {
  std::string out = "In a window, Escape or Backspace is the back key";
  for (const GameKey& k : keys) {
    // The separator goes before each key, not after it, so the last one ends with the full stop
    // and a game without keys still gets a complete sentence.
    out += ";\n";
    // Shows the key as a capital: 'q' (113) becomes 113 - 97 + 65 = 81, 'Q'. This holds for
    // lower-case ASCII letters only.
    out += std::string(1, static_cast<char>(k.key - 'a' + 'A')) + " " + k.help;
  }
  return out + ".\n";
}

}  // namespace

std::string usage(const std::string& program) {
  // As wide as "usage: " and the program's name, so the second line's options start under the
  // first's: a five-letter name gives 12 spaces.
  const std::string indent(std::string("usage: ").size() + program.size(), ' ');
  return "usage: " + program + " [--headless] [--no-gl] [--draw] [--demo] [--script FILE|-]\n" +
         indent + " [--frame WxH] [--assets DIR] [--data DIR] [--trace FILE] [--help]\n";
}

// The defaults and limits in this text are typed out, not taken from the code that applies them,
// so a change there needs the same change here.
std::string helpText(const GameHooks& game) {
  return usage(game.program) +
         "\n"
         "Plays " +
         game.title +
         " in a window, or headless driven by a script.\n"
         "\n"
         "  --headless      headless mode: no window; drive the game with a script\n"
         "  --no-gl         headless without any drawing\n"
         "  --draw          headless, drawing every frame\n"
         "  --script FILE   run the commands of FILE (-: standard input)\n"
         "  --frame WxH     frame size in pixels (window 576x768, headless 768x1024 by default;\n"
         "                  a window larger than the screen is reduced to fit it)\n"
         "  --assets DIR    the folder with the game's pictures, sounds and font\n"
         "  --data DIR      the writable folder: settings.json, the saved picture, the demo's\n"
         "                  pictures (default: a per-user data folder in a window, a temporary\n"
         "                  one headless, kept for --demo)\n"
         "  --trace FILE    write the trace to FILE (headless default: standard output)\n"
         "  --demo          play the built-in playthrough from the splash to the last bite,\n"
         "                  writing pictures into the data folder and naming them at the end\n"
         "                  (in a window in real time, then open on the last picture until\n"
         "                  Escape or the close button closes it)\n"
         "  --help          print this help and exit\n"
         "\n" +
         keyLines(game.keys) +
         "\n"
         "A script has one command per line; # starts a comment. Points are design units\n"
         "(768 x 1024, origin bottom-left); only wait and frames advance the clock (1/60 s a\n"
         "frame). A bad line stops the run with status 1, a script that cannot be read with 2.\n"
         "\n"
         "  down X Y [ID]              a finger goes down (ID 0 to 1000, default 0)\n"
         "  move X Y [ID]              the finger moves\n"
         "  up X Y [ID]                the finger lifts\n"
         "  cancel X Y [ID]            the touch is cancelled\n"
         "  tap X Y                    down then up, no frame between\n"
         "  drag X1 Y1 X2 Y2 [N]       down, N moves (1 to 10000, default 10) one frame apart, up\n"
         "  wait SECONDS               run frames for that long (0 to 3600)\n"
         "  frames N                   run N frames (0 to 216000)\n"
         "  back                       the back key\n"
         "  key K                      the window's key K (a letter the game gives a meaning)\n"
         "  pause                      the host activity goes to the background\n"
         "  resume                     and comes back\n"
         "  surface W H                the drawing surface is lost and re-created at W x H\n"
         "                             (1 to 16384 each)\n" +
         nativeLines(game.natives) +
         "  shot FILE                  save the frame as PNG; a relative FILE is from the folder\n"
         "                             the program was started in\n"
         "  dump                       print the running scene's node tree as one dump: line\n"
         "\n"
         "Coordinates lie within +-100000. Every command, its numbers, the trace's channels and\n"
         "the dump: docs/runner.md in the source tree.\n";
}

// Fields are written as their options are read, so after a failure `out` may hold the earlier
// ones. A repeated option with a value keeps the last. --help does not end the parse: a bad option
// after it still fails.
bool parseOptions(int argc, char** argv, ProgramOptions* out, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as it stands and moves the loop's own index on, so the value is not
    // read again as an option.
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) {
        *error = "option " + arg + " needs a value";
        return false;
      }
      *into = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      out->help = true;
    } else if (arg == "--headless") {
      out->headless = true;
    } else if (arg == "--no-gl") {
      out->no_gl = true;
    } else if (arg == "--draw") {
      out->draw = true;
    } else if (arg == "--demo") {
      out->demo = true;
    } else if (arg == "--script") {
      if (!value(&out->script)) return false;
    } else if (arg == "--trace") {
      if (!value(&out->trace)) return false;
    } else if (arg == "--assets") {
      if (!value(&out->assets)) return false;
    } else if (arg == "--data") {
      if (!value(&out->data)) return false;
    } else if (arg == "--frame") {
      std::string v;
      if (!value(&v)) return false;
      int w = 0, h = 0;
      char extra = 0;
      // The trailing %c catches leftovers: "768x1024" fills two fields and passes, "768x1024p"
      // fills three and "768" one, and both are refused. Zero must be refused too, since a 0 x 0
      // frame means that none was given.
      if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w <= 0 || h <= 0 || w > 16384 ||
          h > 16384) {
        *error = "bad frame size '" + v + "' (expected WxH)";
        return false;
      }
      out->frame = Size(static_cast<float>(w), static_cast<float>(h));
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  // Either drawing option is about headless drawing; a window always draws.
  if (out->no_gl || out->draw) out->headless = true;
  // Success says only that each argument was well formed. Combinations are judged by runProgram,
  // which refuses --headless with neither --script nor --demo.
  return true;
}

}  // namespace engine::platform

#include "engine/platform/runner/run_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/assets/file_system.h"
#include "engine/platform/desktop/window_game.h"
#include "engine/platform/harness/harness.h"
#include "engine/platform/runner/options.h"
#include "engine/platform/runner/script.h"
#include "engine/platform/runner/written_pictures.h"

namespace engine::platform {
namespace {

// Runs the demo or the script of the command line (`script`, opened before the game
// started; a relative `shot` in it is from `start_folder`); in a window without either,
// plays until the window is closed, and after the demo, until it is closed too. The exit
// code.
int drive(GameDriver& game, const ProgramOptions& opt, const std::string& program,
          const std::string& demo, std::istream* script, const std::string& start_folder,
          WindowGame* window) {
  const char* me = program.c_str();
  std::string error;
  bool ok = true;
  if (opt.demo) {
    const std::string folder = FileSystem::instance().writablePath();
    const FolderPictures before = picturesIn(folder);
    std::istringstream in(demo);
    ok = runScript(in, "demo", game, &error);
    if (ok) {
      // Named one per line, so that whoever ran it sees what there is to look at.
      const std::vector<std::string> written = picturesWritten(before, picturesIn(folder));
      if (written.empty())
        std::fprintf(stderr, "%s: the demo wrote no pictures into %s\n", me, folder.c_str());
      else
        std::fprintf(stderr, "%s: demo pictures are in %s\n", me, folder.c_str());
      for (const std::string& name : written) std::fprintf(stderr, "%s\n", name.c_str());
    }
    if (ok && window && window->drawing() && !window->ended()) {
      // The playthrough ends on its last picture; it stays for whoever watches until they
      // close the window.
      std::printf("%s: the demo is over; Escape or the window's close button closes it\n", me);
      std::fflush(stdout);
      window->closeOnBack();
      window->play();
    }
  } else if (script) {
    game.setShotFolder(start_folder);
    ok = runScript(*script, opt.script, game, &error);
  } else {
    if (!window->drawing()) {
      std::fprintf(stderr, "%s: no window could be opened (try --headless)\n", me);
      return 1;
    }
    window->play();
  }
  if (!ok) {
    std::fprintf(stderr, "%s: %s\n", me, error.c_str());
    return 1;
  }
  return 0;
}

// Opens the script of the command line into `file`, or standard input for "-"; null (with
// the reason on standard error) when it is no readable file.
std::istream* openScript(const std::string& name, std::ifstream* file, const char* me) {
  if (name == "-") return &std::cin;
  // A folder opens as an empty stream; it is no script.
  std::error_code ec;
  if (!std::filesystem::is_directory(name, ec)) file->open(name);
  if (!file->is_open()) {
    std::fprintf(stderr, "%s: cannot read script %s\n", me, name.c_str());
    return nullptr;
  }
  return file;
}

// A headless demo keeps its pictures: without --data they go to a new folder of their own
// that outlives the run (the harness would remove a temporary one of its making). Empty when
// none could be made; the harness then makes its own.
std::string keptDemoFolder(const std::string& program) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (program + "-demo-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

int runProgram(int argc, char** argv, GameHooks hooks) {
  // Taken before the hooks go to the game's driver.
  const std::string program = hooks.program;
  const char* me = program.c_str();
  ProgramOptions opt;
  std::string error;
  if (!parseOptions(argc, argv, &opt, &error)) {
    std::fprintf(stderr, "%s: %s\n%s", me, error.c_str(), usage(program).c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(helpText(hooks).c_str(), stdout);
    return 0;
  }
  // Taken first, while nothing has run: a script's relative pictures are named from here.
  std::error_code cwd_error;
  const std::filesystem::path cwd = std::filesystem::current_path(cwd_error);
  const std::string start_folder = cwd_error ? std::string(".") : cwd.string();

  // What the command line asks of the game is checked before the game starts, so a refused
  // run writes no trace and touches no file.
  if (opt.headless && !opt.demo && opt.script.empty()) {
    std::fprintf(stderr, "%s: --headless needs --script FILE or --demo\n%s", me,
                 usage(program).c_str());
    return 2;
  }
  std::ifstream script_file;
  std::istream* script = nullptr;
  if (!opt.demo && !opt.script.empty() && !(script = openScript(opt.script, &script_file, me)))
    return 2;

  std::ofstream trace_file;
  std::ostream* trace_out = nullptr;
  std::error_code ec;
  if (!opt.trace.empty() && !opt.script.empty() && opt.script != "-" &&
      std::filesystem::equivalent(opt.trace, opt.script, ec)) {
    std::fprintf(stderr, "%s: the trace file %s is the script; it would be wiped\n", me,
                 opt.trace.c_str());
    return 2;
  }
  if (!opt.trace.empty()) {
    trace_file.open(opt.trace);
    if (!trace_file) {
      std::fprintf(stderr, "%s: cannot write trace file %s\n", me, opt.trace.c_str());
      return 2;
    }
    trace_out = &trace_file;
  } else if (opt.headless) {
    trace_out = &std::cout;
  }
  // Each line is flushed as it is written: nothing of the trace is held back, in memory or
  // in a buffer that a killed run would lose.
  auto print = [trace_out](const std::string& line) { *trace_out << line << '\n' << std::flush; };

  const std::string demo = hooks.demo_script;
  int status = 0;
  if (opt.headless) {
    HarnessOptions ho;
    ho.gl = !opt.no_gl;
    ho.draw_every_frame = opt.draw;
    ho.frame = opt.frame.width > 0 ? opt.frame : Size(768, 1024);
    ho.assets = opt.assets;
    ho.data = opt.data.empty() && opt.demo ? keptDemoFolder(program) : opt.data;
    ho.echo = print;
    Harness game(std::move(hooks), ho);
    game.start();
    status = drive(game, opt, program, demo, script, start_folder, nullptr);
  } else {
    WindowOptions wo;
    if (opt.frame.width > 0) wo.frame = opt.frame;
    wo.assets = opt.assets;
    wo.data = opt.data;
    wo.notice = [me](const std::string& line) {
      std::fprintf(stderr, "%s: %s\n", me, line.c_str());
    };
    if (trace_out)
      wo.trace = [print](const std::string& channel, const std::string& text) {
        print(channel + ": " + text);
      };
    WindowGame game(std::move(hooks), wo);
    game.start();
    status = drive(game, opt, program, demo, script, start_folder, &game);
  }
  // A trace that could not be written (a full disk, a closed pipe) fails the run.
  if (trace_out && !trace_out->flush()) {
    std::fprintf(stderr, "%s: cannot write the trace to %s\n", me,
                 opt.trace.empty() ? "standard output" : opt.trace.c_str());
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace engine::platform

#include "engine/platform/runner/run_program.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/platform/runner/options.h"
#include "engine/platform/runner/script.h"

namespace engine::platform {
namespace {

// Plays in the window until it is closed, at the frame rate.
void playInteractively(Harness& game) {
  using clock = std::chrono::steady_clock;
  const auto frame = std::chrono::microseconds(16667);
  auto next = clock::now();
  while (game.pumpWindowEvents()) {
    game.frames(1);
    next += frame;
    std::this_thread::sleep_until(next);
    if (clock::now() - next > frame * 10) next = clock::now();  // do not race to catch up
  }
}

}  // namespace

int runProgram(int argc, char** argv, GameHooks hooks) {
  ProgramOptions opt;
  std::string error;
  if (!parseOptions(argc, argv, &opt, &error)) {
    std::fprintf(stderr, "orvane: %s\n%s", error.c_str(), usage());
    return 2;
  }
  HarnessOptions ho;
  ho.window = !opt.headless;
  ho.gl = opt.headless && !opt.no_gl;
  ho.draw_every_frame = opt.draw;
  ho.frame = opt.frame.width > 0 ? opt.frame : (opt.headless ? Size(768, 1024) : Size(576, 768));
  ho.assets = opt.assets;
  ho.data = opt.data;

  std::ofstream trace_file;
  std::ostream* trace_out = nullptr;
  if (!opt.trace.empty()) {
    trace_file.open(opt.trace);
    if (!trace_file) {
      std::fprintf(stderr, "orvane: cannot write trace file %s\n", opt.trace.c_str());
      return 2;
    }
    trace_out = &trace_file;
  } else if (opt.headless) {
    trace_out = &std::cout;
  }

  std::string demo = hooks.demo_script;
  Harness game(std::move(hooks), ho);
  if (trace_out) game.setEcho([trace_out](const std::string& line) { *trace_out << line << '\n'; });
  game.start();

  bool ok = true;
  if (opt.demo) {
    std::istringstream in(demo);
    ok = runScript(in, "demo", game, &error);
    if (ok) std::fprintf(stderr, "orvane: demo pictures are in %s\n", game.options().data.c_str());
  } else if (!opt.script.empty()) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (opt.script != "-") {
      file.open(opt.script);
      if (!file) {
        std::fprintf(stderr, "orvane: cannot read script %s\n", opt.script.c_str());
        return 2;
      }
      in = &file;
    }
    ok = runScript(*in, opt.script, game, &error);
  } else if (ho.window) {
    playInteractively(game);
  } else {
    std::fprintf(stderr, "orvane: --headless needs --script FILE or --demo\n%s", usage());
    return 2;
  }
  if (trace_out) trace_out->flush();
  if (!ok) {
    std::fprintf(stderr, "orvane: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace engine::platform

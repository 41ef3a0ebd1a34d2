/*
 * Starts an Xvfb server for a test and inspects or drives its windows through command-line tools.
 * A server counts as started once its display's socket file exists while the child process still
 * runs; only then is the name set. Window geometry is parsed from xwininfo's text, so a failed
 * command and an unknown title both end as an empty id.
 */
#include "tests/e2e/drawing/x_server.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace orvane_test {
namespace {

namespace fs = std::filesystem;

bool displayInUse(int n) {
  return fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
         fs::exists("/tmp/.X" + std::to_string(n) + "-lock");
}

// The number after `label` in xwininfo's output.
int field(const std::string& info, const std::string& label) {
  const size_t at = info.find(label);
  // atoi skips the blanks after the label and stops at the first non-digit; a missing label gives
  // 0.
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + label.size());
}

}  // namespace

XServer::XServer(const std::string& screen, const std::string& work) {
  // Tests run side by side: a display that another one took first between the look and the
  // start makes that Xvfb end at once, and the next free one is tried.
  int n = 90 + getpid() % 50;
  // The process id spreads the first candidate over 90 to 139: pid 1234 starts at 124. The loop's
  // ++n steps past a display whose server ended.
  for (int tries = 0; tries < 5 && n < 400; ++tries, ++n) {
    while (n < 400 && displayInUse(n)) ++n;
    const std::string name = ":" + std::to_string(n);
    auto xvfb = std::make_unique<Process>(
        std::vector<std::string>{"/usr/bin/Xvfb", name, "-screen", "0", screen + "x24", "-nolisten",
                                 "tcp"},
        std::map<std::string, std::string>{}, work + "/xvfb" + std::to_string(n) + ".log");
    if (xvfb->pid() <= 0) return;
    // The wait also stops when the child ends, so a lost race does not use up the 20 seconds. The
    // second running() check rejects a socket that another server made.
    if (waitFor(
            [&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || !xvfb->running(); },
            20) &&
        xvfb->running()) {
      xvfb_ = std::move(xvfb);
      name_ = name;
      return;
    }
  }
}

std::string missingXTool() {
  for (const char* tool :
       {"/usr/bin/Xvfb", "/usr/bin/import", "/usr/bin/xwininfo", "/usr/bin/xdotool"})
    if (!fs::exists(tool)) return tool;
  return "";
}

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // A non-zero exit status discards even output already read.
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

bool xdotool(const std::string& display, const std::string& commands) {
  return std::system(("DISPLAY=" + display + " xdotool " + commands).c_str()) == 0;
}

WindowInfo findWindow(const std::string& display, const std::string& title) {
  const std::string info = run("xwininfo -display " + display + " -name " + title + " 2>/dev/null");
  WindowInfo w;
  const size_t at = info.find("Window id: ");
  if (at == std::string::npos) return w;
  // 11 is the label's length: "Window id: 0x200001 ..." gives "0x200001".
  w.id = info.substr(at + 11, info.find(' ', at + 11) - at - 11);
  w.x = field(info, "Absolute upper-left X:");
  w.y = field(info, "Absolute upper-left Y:");
  w.width = field(info, "Width:");
  w.height = field(info, "Height:");
  return w;
}

int linesContaining(const std::string& text, const std::string& part) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
  return n;
}

}  // namespace orvane_test

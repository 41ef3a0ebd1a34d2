// The module loaded by a real JVM: each case file of cases/ starts HeadlessHost on the module
// with the case's commands and checks what came out. A case has one statement per line ('#'
// starts a comment):
//   host default|lacking       which compiled host classes to use (default: default)
//   do <command>               a HeadlessHost command (frames:N, tap:X,Y, back, scale:90, ...)
//   expect <text>              a line containing <text>, after the previous expected one
//   absent <text>              no line contains <text>
//   count <n> <text>           exactly n lines contain <text>
//   dump <key...> = <value>    a field of the last dump (numbers within 0.002)
//   file <name> <regex>        the data folder's file <name> matches <regex>
//   leftover <name>            the data folder holds a file <name> (a few bytes) at the start
//   gone <name>                the data folder's file <name> is no more at the end
#include <gtest/gtest.h>
#include <regex.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/drawing/program_run.h"
#include "tests/support/dump_checks.h"

namespace {

namespace fs = std::filesystem;
using orvane_test::Json;
using orvane_test::Lines;

const fs::path kCases = fs::path(ORVANE_SOURCE_DIR) / "tests/jvm/cases";

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(kCases))
    if (f.path().extension() == ".case") names.push_back(f.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// "word rest" split at the first space.
bool statement(const std::string& line, const std::string& word, std::string* rest) {
  if (line.rfind(word + " ", 0) != 0) return false;
  *rest = line.substr(word.size() + 1);
  return true;
}

// The field of `dump` at `path` (member names, and indexes into arrays); null when none.
const Json* field(const Json& dump, const std::vector<std::string>& path) {
  const Json* at = &dump;
  for (const std::string& key : path) {
    if (at->is_array()) {
      const size_t i = std::strtoul(key.c_str(), nullptr, 10);
      if (i >= at->size()) return nullptr;
      at = &(*at)[i];
    } else if (at->is_object() && at->contains(key)) {
      at = &(*at)[key];
    } else {
      return nullptr;
    }
  }
  return at;
}

// Whether `text` holds a match of the extended regular expression `pattern`.
bool matches(const std::string& text, const std::string& pattern) {
  regex_t re;
  if (regcomp(&re, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) {
    ADD_FAILURE() << "bad pattern " << pattern;
    return false;
  }
  const bool found = regexec(&re, text.c_str(), 0, nullptr, 0) == 0;
  regfree(&re);
  return found;
}

// A number's text as a number; false for any other text.
bool number(const std::string& text, double* out) {
  if (!matches(text, "^-?[0-9]+(\\.[0-9]*)?$")) return false;
  *out = std::strtod(text.c_str(), nullptr);
  return true;
}

class JvmCase : public ::testing::TestWithParam<std::string> {};

TEST_P(JvmCase, TheHostSeesWhatItsCaseSays) {
  const Lines statements =
      orvane_test::linesOf(orvane_test::readFile((kCases / (GetParam() + ".case")).string()));
  ASSERT_FALSE(statements.empty());
  std::string host = "default", rest;
  std::vector<std::string> commands;
  for (const std::string& s : statements) {
    if (statement(s, "host", &rest)) host = rest;
    if (statement(s, "do", &rest)) commands.push_back(rest);
  }

  const fs::path data = fs::path(ORVANE_JVM_DATA) / GetParam();
  fs::remove_all(data);
  fs::create_directories(data);
  for (const std::string& s : statements)
    if (statement(s, "leftover", &rest)) orvane_test::writeFile(data / rest, "{\"cut short");

  // The module carries the sanitizers' instrumentation; the JVM does not, so their runtimes
  // are loaded first, and the JVM's own SIGSEGV use must reach the JVM.
  std::map<std::string, std::string> env = orvane_test::programEnv();
  if (std::string(ORVANE_JVM_PRELOAD) != "") {
    env["LD_PRELOAD"] = ORVANE_JVM_PRELOAD;
    env["ASAN_OPTIONS"] = "detect_leaks=0:handle_segv=0:verify_asan_link_order=0";
  }
  std::vector<std::string> argv = {ORVANE_JAVA,
                                   "-Xss8m",
                                   "-cp",
                                   std::string(ORVANE_JVM_CLASSES) + "/" + host,
                                   "com.quenlo.orvane.HeadlessHost",
                                   ORVANE_JNI_MODULE,
                                   ORVANE_ASSET_DIR,
                                   data.string()};
  argv.insert(argv.end(), commands.begin(), commands.end());
  orvane_test::TempDir work;
  orvane_test::Process jvm(argv, env, work.path + "/output");
  const int status = jvm.wait(nullptr, 120);
  const std::string output = orvane_test::readFile(work.path + "/output");
  ASSERT_EQ(status, 0) << "the JVM ended with " << status << "\n--- output ---\n" << output;
  const Lines lines = orvane_test::linesOf(output);
  std::string last_dump;
  for (const std::string& l : lines)
    if (l.rfind("dump: ", 0) == 0) last_dump = l.substr(6);

  size_t next = 0;  // the line after the previous expected one
  for (const std::string& s : statements) {
    SCOPED_TRACE(s);
    if (statement(s, "expect", &rest)) {
      const size_t from = next;
      while (next < lines.size() && lines[next].find(rest) == std::string::npos) ++next;
      EXPECT_LT(next, lines.size())
          << "expected, in order, from line " << from << ": " << rest << "\n--- output ---\n"
          << output;
      if (next >= lines.size()) break;
      ++next;
    } else if (statement(s, "absent", &rest)) {
      EXPECT_EQ(output.find(rest), std::string::npos) << "must not appear: " << rest;
    } else if (statement(s, "count", &rest)) {
      const size_t space = rest.find(' ');
      const int want = std::atoi(rest.substr(0, space).c_str());
      const std::string text = rest.substr(space + 1);
      const auto n = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
      });
      EXPECT_EQ(n, want) << "lines with '" << text << "'";
    } else if (statement(s, "dump", &rest)) {
      const size_t equals = rest.find(" = ");
      ASSERT_NE(equals, std::string::npos);
      std::vector<std::string> path;
      std::istringstream keys(rest.substr(0, equals));
      for (std::string k; keys >> k;) path.push_back(k);
      const std::string want = rest.substr(equals + 3);
      ASSERT_FALSE(last_dump.empty()) << "no dump to read from";
      const Json dump = Json::parse(last_dump, nullptr, false);
      ASSERT_FALSE(dump.is_discarded()) << last_dump.substr(0, 200);
      const Json* got = field(dump, path);
      ASSERT_NE(got, nullptr) << "no such field in the dump";
      double want_n = 0;
      if (got->is_number() && number(want, &want_n))
        EXPECT_NEAR(got->get<double>(), want_n, 0.002);
      else
        EXPECT_EQ(got->is_string() ? got->get<std::string>() : got->dump(), want);
    } else if (statement(s, "gone", &rest)) {
      EXPECT_FALSE(fs::exists(data / rest)) << rest << " is still in the data folder";
    } else if (statement(s, "file", &rest)) {
      const size_t space = rest.find(' ');
      const fs::path file = data / rest.substr(0, space);
      ASSERT_TRUE(fs::exists(file)) << "no file " << file.filename() << " in the data folder";
      const std::string content = orvane_test::readFile(file.string());
      EXPECT_TRUE(matches(content, rest.substr(space + 1)))
          << file.filename() << " does not match " << rest.substr(space + 1) << ":\n"
          << content;
    }
  }
  if (HasFailure())
    std::cout << "--- the end of the output ---\n"
              << output.substr(output.size() - std::min<size_t>(output.size(), 20000));
}

INSTANTIATE_TEST_SUITE_P(Cases, JvmCase, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

}  // namespace

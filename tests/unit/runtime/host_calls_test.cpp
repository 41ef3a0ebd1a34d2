/*
 * Checks that a host call reaches a registered handler when class path, method name and signature
 * all match, and that a message box goes both to the trace and to the presenter. Back end and
 * presenter are set through free functions and outlive a fixture object, so each test installs
 * what it needs and the fixture clears both.
 */
#include "engine/runtime/host_calls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/message_box.h"
#include "tests/unit/scene/stage_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kClass = "com/quenlo/orvane/Orvane";

class HostCallsTest : public StageTest {
 protected:
  // The presenter set below captures a local vector by reference; left installed, it would write
  // to a dead object at the next message box.
  ~HostCallsTest() override {
    host::setBackend(nullptr);
    setMessageBoxPresenter(nullptr);
  }
};

TEST_F(HostCallsTest, RegisteredMethodsAreFoundByClassNameAndSignature) {
  int calls = 0;
  auto registry = std::make_unique<host::Registry>();
  registry->add(kClass, "hideMore", "()V", [&] { ++calls; });
  registry->add(kClass, "noBody", "()V");
  host::setBackend(std::move(registry));

  // Each miss differs from a registered entry in one part only: signature, class path, then method
  // name.
  const struct {
    const char* class_path;
    const char* method;
    const char* signature;
    bool found;
  } kCalls[] = {
      {kClass, "hideMore", "()V", true},  {kClass, "noBody", "()V", true},
      {kClass, "hideMore", "()Z", false}, {"com/quenlo/orvane/Other", "hideMore", "()V", false},
      {kClass, "missing", "()V", false},
  };
  for (const auto& c : kCalls)
    EXPECT_EQ(host::callStatic(c.class_path, c.method, c.signature), c.found) << c.method;
  EXPECT_EQ(calls, 1);
  // A method registered without a body still counts as found and is traced; the three misses leave
  // no line.
  EXPECT_THAT(traceOf("host"), ElementsAre("host: hideMore", "host: noBody"));

  static_cast<host::Registry*>(host::backend())->remove(kClass, "hideMore");
  EXPECT_FALSE(host::callStatic(kClass, "hideMore", "()V"));
}

TEST_F(HostCallsTest, WithoutABackEndEveryCallIsANoOp) {
  host::setBackend(nullptr);
  EXPECT_FALSE(host::callStatic(kClass, "hideMore", "()V"));
  EXPECT_THAT(traceOf("host"), IsEmpty());
}

TEST_F(HostCallsTest, MessageBoxIsTracedAndHandedToThePresenter) {
  std::vector<std::string> shown;
  setMessageBoxPresenter([&](const std::string& title, const std::string& text) {
    shown.push_back(title + "/" + text);
  });
  messageBox("Oops", "Try again");
  EXPECT_THAT(traceOf("message"), ElementsAre("message: Oops | Try again"));
  EXPECT_THAT(shown, ElementsAre("Oops/Try again"));
}

}  // namespace
}  // namespace engine::testing

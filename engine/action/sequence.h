#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/ref_ptr.h"

namespace engine {

// Runs actions one after the other; instant actions (call-backs) fire when reached.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::vector<FiniteTimeAction*> actions);
  // Null-terminated convenience: Sequence::create(a, b, c) — nulls are skipped.
  template <class... A>
  static Sequence* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  bool isDone() const override;

 private:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  size_t current_ = 0;
  float current_started_at_ = 0;
  bool current_running_ = false;
};

}  // namespace engine

#pragma once

// A layer that writes every touch and back key reaching it into a shared journal, as
// "<name> <phase> <touch ids>" ("A began 0", "S moved 0,1", "K back"), so a test can
// compare the order of delivery with one list.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/layer.h"

namespace engine::testing {

class ProbeLayer : public Layer {
 public:
  using Journal = std::vector<std::string>;

  // A targeted handler that claims every touch (or none) and may swallow what it claims.
  static ProbeLayer* targeted(const std::string& name, Journal* journal, bool claims = true,
                              bool swallows = false, int priority = 0) {
    ProbeLayer* l = make(name, journal);
    l->claims_ = claims;
    l->setTouchMode(TouchMode::OneByOne);
    l->setSwallowsTouches(swallows);
    l->setTouchPriority(priority);
    l->setTouchEnabled(true);
    return l;
  }
  // A standard (all touches at once) handler, as a layer with touches on is by default.
  static ProbeLayer* standard(const std::string& name, Journal* journal) {
    ProbeLayer* l = make(name, journal);
    l->setTouchEnabled(true);
    return l;
  }
  // Touches off; for the back key.
  static ProbeLayer* plain(const std::string& name, Journal* journal) {
    return make(name, journal);
  }

  // Extra work done when a touch goes down (after it is written down).
  std::function<void()> on_began;
  std::function<void()> on_back;

  bool onTouchBegan(Touch* t) override {
    note("began", {t});
    if (on_began) on_began();
    return claims_;
  }
  void onTouchMoved(Touch* t) override { note("moved", {t}); }
  void onTouchEnded(Touch* t) override { note("ended", {t}); }
  void onTouchCancelled(Touch* t) override { note("cancelled", {t}); }
  void onTouchesBegan(const std::vector<Touch*>& ts) override {
    note("began", ts);
    if (on_began) on_began();
  }
  void onTouchesMoved(const std::vector<Touch*>& ts) override { note("moved", ts); }
  void onTouchesEnded(const std::vector<Touch*>& ts) override { note("ended", ts); }
  void onTouchesCancelled(const std::vector<Touch*>& ts) override { note("cancelled", ts); }
  void keyBackClicked() override {
    journal_->push_back(name_ + " back");
    if (on_back) on_back();
  }

 private:
  static ProbeLayer* make(const std::string& name, Journal* journal) {
    auto* l = autoreleased(new ProbeLayer());
    l->init();
    l->name_ = name;
    l->journal_ = journal;
    return l;
  }
  void note(const char* phase, const std::vector<Touch*>& ts) {
    std::string ids;
    for (const Touch* t : ts) ids += (ids.empty() ? "" : ",") + std::to_string(t->getId());
    journal_->push_back(name_ + " " + phase + " " + ids);
  }

  std::string name_;
  Journal* journal_ = nullptr;
  bool claims_ = true;
};

}  // namespace engine::testing

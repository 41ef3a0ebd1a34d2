#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace engine {

class TouchHandlers;

// A node that fills the stage and can take touches and the back key. Its position is its
// bottom-left corner. With touches on it registers with the stage's touch dispatcher when it
// enters, as a standard (all touches at once) handler at priority 0, or as a targeted one in
// one-by-one mode; subclasses change the registration by overriding
// `registerWithTouchDispatcher`. It leaves the dispatchers when it leaves the stage.
class Layer : public Node {
 public:
  enum class TouchMode { AllAtOnce, OneByOne };
  static Layer* create();
  // Initialises the layer (it fills the stage: its size is the stage's design size).
  // Subclasses call it first from their own initialiser; false means the layer cannot be used.
  virtual bool init();

  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touch_enabled_; }
  void setTouchMode(TouchMode m) { touch_mode_ = m; }
  TouchMode getTouchMode() const { return touch_mode_; }
  void setTouchPriority(int p) { touch_priority_ = p; }
  int getTouchPriority() const { return touch_priority_; }
  void setSwallowsTouches(bool s) { swallows_ = s; }
  void setKeypadEnabled(bool on);
  bool isKeypadEnabled() const { return keypad_enabled_; }

  // Targeted handlers; return true from began to claim the touch.
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch);
  virtual void onTouchCancelled(Touch* touch);
  // Standard handlers: all remaining touches of the event.
  virtual void onTouchesBegan(const std::vector<Touch*>& touches);
  virtual void onTouchesMoved(const std::vector<Touch*>& touches);
  virtual void onTouchesEnded(const std::vector<Touch*>& touches);
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches);
  virtual void keyBackClicked();

  void onEnter() override;
  void onExit() override;

 protected:
  Layer();
  // Registers with `touchHandlers()`; called only while the layer is on a stage.
  virtual void registerWithTouchDispatcher();
  // The touch dispatcher of the stage the layer is on.
  TouchHandlers& touchHandlers();
  void dumpFields(nlohmann::json& out) const override;

 private:
  bool touch_enabled_ = false;
  bool keypad_enabled_ = false;
  TouchMode touch_mode_ = TouchMode::AllAtOnce;
  int touch_priority_ = 0;
  bool swallows_ = true;
};

}  // namespace engine

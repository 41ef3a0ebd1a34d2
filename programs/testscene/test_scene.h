#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// The title of the test scene program's window.
inline constexpr const char* kTestSceneTitle = "TestScene";

// A small scene that exercises the engine through the program: a button whose call-back
// logs, and a sprite that follows a drag that starts on it.
class TestScene : public engine::Layer {
 public:
  static engine::Scene* scene();
  bool init() override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

 private:
  engine::Sprite* block_ = nullptr;
  bool dragging_ = false;
};

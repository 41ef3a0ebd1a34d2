/*
 * Puts a button and a sprite on a layer and lets a finger drag the sprite. The touch down decides
 * whether a drag is on, moves act only on that flag, and the touch up clears it.
 */
#include "programs/testscene/test_scene.h"

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/scene/scene.h"

engine::Scene* TestScene::scene() {
  engine::Scene* s = engine::Scene::create();
  auto* layer = new TestScene();
  // If init fails the scene is returned without the layer; the release below gives up the
  // reference that `new` gave in either case.
  if (layer->init()) s->addChild(layer);
  layer->release();
  return s;
}

bool TestScene::init() {
  if (!Layer::init()) return false;
  setName("test_scene");
  setTouchEnabled(true);
  auto* item = engine::ImageMenuItem::create("Home.png", "Home.png",
                                             [](engine::Node*) { engine::log("button pressed"); });
  item->setName("button");
  engine::Menu* menu = engine::Menu::create(item);
  menu->setName("menu");
  menu->setPosition(100, 900);
  addChild(menu);
  block_ = engine::Sprite::create("finalarrow.png");
  block_->setName("block");
  block_->setPosition(400, 400);
  addChild(block_);
  return true;
}

void TestScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
  const engine::Vec2 p = touches.front()->getLocation();
  dragging_ = block_->getBoundingBox().containsPoint(p);
  engine::log("layer down %g %g", p.x, p.y);
}

void TestScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
  // The sprite's position becomes the finger's point itself: the offset at which it was grabbed is
  // not kept, so it jumps there on the first move.
  if (dragging_) block_->setPosition(touches.front()->getLocation());
}

void TestScene::onTouchesEnded(const std::vector<engine::Touch*>&) { dragging_ = false; }

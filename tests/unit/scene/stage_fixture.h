#pragma once

// What the scene, action and runtime tests share: the engine reset around each test, a scene
// on the stage, frames stepped at the fixed 1/60 s, touches in design units, small picture
// files in a temporary asset folder, and the trace.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/file_system.h"
#include "engine/assets/image.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/core/ref_ptr.h"
#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch.h"

namespace engine::testing {

class StageTest : public ::testing::Test {
 protected:
  StageTest() {
    resetEngine();
    setPlatformLogEnabled(false);
    setTraceSink([this](const std::string& channel, const std::string& text) {
      trace_.push_back(channel + ": " + text);
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-stage-XXXXXX");
    dir_ = mkdtemp(pattern.data());
    previous_root_ = FileSystem::assetRoot();
    FileSystem::setAssetRoot(dir_.string());
  }

  ~StageTest() override {
    fingers_.clear();
    resetEngine();
    setTraceSink(nullptr);
    setPlatformLogEnabled(true);
    FileSystem::setAssetRoot(previous_root_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static void resetEngine() {
    Director::instance().reset();
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeAllTextures();
  }

  // Puts `layer` into a new scene, runs it and steps the one frame that makes it current.
  Scene* runLayer(Layer* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    frames(1);
    return scene;
  }

  // Steps `n` frames; `frame()` counts them from the start of the test.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_;
      Director::instance().mainLoop();
    }
  }
  int frame() const { return frame_; }

  // One finger per id, the same Touch from down to up, as a platform delivers them.
  void touch(TouchPhase phase, float x, float y, int id = 0) {
    const Vec2 design(x, y);
    const Vec2 view = View::instance().convertToUI(design);
    RefPtr<Touch>& finger = fingers_[id];
    if (!finger) finger = autoreleased(new Touch(id, view, design));
    finger->moveTo(view, design);
    RefPtr<Touch> keep = finger;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) fingers_.erase(id);
    Director::instance().dispatchTouches(phase, {keep.get()});
  }
  void tap(float x, float y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
  }

  // Writes a `width` x `height` opaque PNG named `name` into the asset folder.
  std::string picture(const std::string& name, int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) img.pixel(x, y)[3] = 255;
    EXPECT_TRUE(img.savePng((dir_ / name).string(), true)) << name;
    return name;
  }

  std::vector<std::string> traceOf(const std::string& channel) const {
    std::vector<std::string> out;
    for (const std::string& line : trace_)
      if (line.rfind(channel + ": ", 0) == 0) out.push_back(line);
    return out;
  }

  std::vector<std::string> trace_;

 private:
  int frame_ = 0;
  std::filesystem::path dir_;
  std::string previous_root_;
  std::map<int, RefPtr<Touch>> fingers_;
};

}  // namespace engine::testing

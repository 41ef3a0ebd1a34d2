// The engine's own cost, without drawing: a frame of actions, per-frame updates and one touch
// gesture for a crowd of sprites, and the headless program stepping the engine test scene.
// Each workload checks that it did what it claims (actions running, touches delivered), so a
// fast figure cannot come from a scene that quietly stopped working.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/view.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "programs/testscene/test_scene.h"
#include "tests/support/test_harness.h"

namespace engine {
namespace {

// The button sits at (100, 900); touches for the layer land at kLayerSpot, away from it.
const Vec2 kButton(100, 900), kLayerSpot(600, 200);

// Fades a little each frame, so an update does a small piece of real work.
void pulse(Sprite* s) { s->setOpacity(static_cast<uint8_t>(s->getOpacity() + 1)); }

class Drifter : public Sprite {
 public:
  static Drifter* create(Texture* t) { return autoreleased(new Drifter(t)); }
  void update(float) override { pulse(this); }

 private:
  explicit Drifter(Texture* t) : Sprite(t) {}
};

enum class Updates { PerSprite, PerLayer };

// A touch-enabled layer (a standard handler) holding a one-button menu and the sprites.
class CrowdLayer : public Layer {
 public:
  CrowdLayer(int sprites, Updates updates) : sprites_(sprites), updates_(updates) {}
  bool init() override;
  void update(float) override {
    for (Sprite* s : crowd_) pulse(s);
  }
  void onTouchesBegan(const std::vector<Touch*>&) override { ++layer_events; }
  void onTouchesMoved(const std::vector<Touch*>&) override { ++layer_events; }
  void onTouchesEnded(const std::vector<Touch*>&) override { ++layer_events; }

  int presses = 0;
  long layer_events = 0;  // downs, moves and ups that reached the layer

 private:
  int sprites_;
  Updates updates_;
  std::vector<Sprite*> crowd_;  // children, retained by this layer
};

bool CrowdLayer::init() {
  if (!Layer::init()) return false;
  setTouchEnabled(true);
  auto* item = ImageMenuItem::create("Home.png", "Home.png", [this](Node*) { ++presses; });
  Menu* menu = Menu::create(item);
  menu->setPosition(kButton);
  addChild(menu);
  Texture* picture = TextureCache::instance().addImage("finalarrow.png");
  for (int i = 0; i < sprites_; ++i) {
    Sprite* s = updates_ == Updates::PerSprite ? Drifter::create(picture)
                                               : Sprite::createWithTexture(picture);
    const Vec2 a(static_cast<float>(40 + (i * 37) % 690), static_cast<float>(40 + (i * 53) % 940));
    const Vec2 b(768 - a.x, 1024 - a.y);
    s->setPosition(a);
    addChild(s);
    s->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(1.0f, b), MoveTo::create(1.0f, a))));
    ActionInterval* turn =
        i % 2 ? static_cast<ActionInterval*>(
                    Sequence::create(ScaleTo::create(0.5f, 1.5f), ScaleTo::create(0.5f, 1.0f)))
              : Sequence::create(RotateTo::create(0.5f, 90), RotateTo::create(0.5f, 0));
    s->runAction(RepeatForever::create(turn));
    if (updates_ == Updates::PerSprite) s->scheduleUpdate();
    crowd_.push_back(s);
  }
  if (updates_ == Updates::PerLayer) scheduleUpdate();
  return true;
}

// An autoreleased scene holding a crowd layer; `layer` is set to it (the scene retains it).
Scene* crowdScene(int sprites, Updates updates, CrowdLayer** layer) {
  Scene* s = Scene::create();
  *layer = new CrowdLayer(sprites, updates);
  if ((*layer)->init()) s->addChild(*layer);
  (*layer)->release();
  return s;
}

// The game in-process without drawing, running `make_scene` once its surface is up.
class Stage {
 public:
  explicit Stage(std::function<Scene*()> make_scene)
      : harness_(hooks(std::move(make_scene)), platform::HarnessOptions{}) {
    harness_.start();
    harness_.frames(1);  // the first scene starts at the start of a frame
  }
  TestHarness& harness() { return harness_; }
  // The first line the engine logged (a missing picture, a refused call), or "".
  std::string firstLog() const {
    for (const std::string& line : harness_.lines())
      if (line.rfind("log: ", 0) == 0) return line;
    return "";
  }

 private:
  static platform::GameHooks hooks(std::function<Scene*()> make_scene) {
    platform::GameHooks h;
    h.surface_created = [make_scene](int w, int h_px) {
      View::instance().setFrameSize(static_cast<float>(w), static_cast<float>(h_px));
      Director::instance().setOpenGLView(&View::instance());
      Director::instance().runWithScene(make_scene());
    };
    return h;
  }
  TestHarness harness_;
};

// Args: sprites, updates (0 = one per sprite, 1 = one for the layer). One iteration is one
// frame: a down/move/up gesture (on the button and on the layer in turn), then a frame step.
void BM_EngineFrame(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
  const auto updates = state.range(1) ? Updates::PerLayer : Updates::PerSprite;
  CrowdLayer* layer = nullptr;
  Stage stage([&] { return crowdScene(sprites, updates, &layer); });
  TestHarness& h = stage.harness();
  Director& d = Director::instance();
  if (d.actionManager().totalRunningActions() != 2 * sprites) {
    state.SkipWithError("the sprites' actions are not running");
    return;
  }
  long frames = 0;
  for (auto _ : state) {
    const Vec2 p = frames % 2 ? kLayerSpot : kButton;
    h.down(p.x, p.y);
    h.move(p.x + 2, p.y + 2);
    h.up(p.x + 2, p.y + 2);
    d.mainLoop();
    ++frames;
  }
  if (layer->presses != (frames + 1) / 2 || layer->layer_events != 3 * (frames / 2)) {
    state.SkipWithError("touches did not reach the menu and the layer in turn");
    return;
  }
  if (const std::string log = stage.firstLog(); !log.empty()) {
    state.SkipWithError(log.c_str());
    return;
  }
  state.counters["actions"] = d.actionManager().totalRunningActions();
  state.SetItemsProcessed(state.iterations());  // items = frames
}
BENCHMARK(BM_EngineFrame)
    ->ArgNames({"sprites", "layer_update"})
    ->ArgsProduct({{50, 500}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Args: sprites. One iteration replaces the running crowd by a new one: building the scene,
// the old one leaving (its actions and updates removed), the new one entering.
void BM_SceneSwap(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
  CrowdLayer* layer = nullptr;
  Stage stage([&] { return crowdScene(sprites, Updates::PerSprite, &layer); });
  Director& d = Director::instance();
  for (auto _ : state) {
    d.replaceScene(crowdScene(sprites, Updates::PerSprite, &layer));
    d.mainLoop();
  }
  if (d.actionManager().totalRunningActions() != 2 * sprites ||
      d.getRunningScene()->mainLayer() != layer)
    state.SkipWithError("the new crowd is not the only one running");
}
BENCHMARK(BM_SceneSwap)
    ->ArgName("sprites")
    ->Arg(50)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

constexpr int kTestSceneFrames = 10000;

// The engine test scene stepped in-process through the harness, as the runner steps it.
void BM_TestSceneFrames(benchmark::State& state) {
  Stage stage(&TestScene::scene);
  TestHarness& h = stage.harness();
  for (auto _ : state) h.frames(kTestSceneFrames);
  if (h.count("scene: TestScene") != 1) state.SkipWithError("the test scene did not run");
  if (const std::string log = stage.firstLog(); !log.empty()) state.SkipWithError(log.c_str());
}
BENCHMARK(BM_TestSceneFrames)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole program: start-up, a script of frames, shut-down. Arg: 0 without drawing
// (10,000 frames), 1 with `--draw` (1,000 frames, each drawn and finished by the GL driver).
void BM_TestSceneProgram(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  const int frames = draw ? kTestSceneFrames / 10 : kTestSceneFrames;
  const auto dir = std::filesystem::temp_directory_path() / "orvane_engine_bench";
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "frames.script").string();
  std::ofstream(script) << "frames " << frames << "\n";
  const std::string command = std::string("'") + ORVANE_TESTSCENE_PROGRAM + "' --headless " +
                              (draw ? "--draw" : "--no-gl") + " --script '" + script +
                              "' --data '" + dir.string() + "' > /dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("orvane_testscene failed");
      break;
    }
  }
  state.counters["frames"] = frames;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TestSceneProgram)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();

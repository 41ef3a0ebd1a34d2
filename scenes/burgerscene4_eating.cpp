// The done button photographs the burger, saves the picture and turns the scene into the
// eating view: the picture, drawn into `rendertex`, over fresh copies of the background and
// the plate, each bite stamping the picture transparent where it lands. And the reset button.
#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/globals.h"
#include "app/scene_flow.h"
#include "bridge/demoClass.h"
#include "engine/assets/file_system.h"
#include "engine/assets/texture.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/runtime/notification_center.h"
#include "scenes/burgerscene4.h"

namespace {

using B = burgerscene4;

constexpr const char* kSnapshotFile = "screenshot.png";
constexpr const char* kBiteSound = "bitesound.mp3";
// decor5 waits here in the eating view, outside the screen as the park is.
constexpr Place kDecor5Away{2000, 2000, true};

}  // namespace

// A decoration spot of the eating view: the copy of the first decoration whose flag is set
// stands there, the other copies of the spot are hidden.
struct burgerscene4::Spot {
  Place at;
  std::vector<std::pair<int burgerscene4::*, engine::Sprite * burgerscene4::*>> choices;
};

void burgerscene4::done() {
  eating = 1;
  park(instruction);
  const int width = static_cast<int>(win_size.width), height = static_cast<int>(win_size.height);
  rendertex = engine::RenderTexture::create(width, height);
  rendertex->setName("rendertex");
  rendertex->setPosition(win_size.width / 2, win_size.height / 2);
  rendertex->getSprite()->setBlendFunc(engine::blend::NORMAL);
  addChild(rendertex, 5);

  for (engine::Node* control : std::initializer_list<engine::Node*>{
           home_menu, strip_bar, second_bar, slide_display_decoration, slide_items,
           display_burgeritems, decoration_menu, reset_menu, done_menu, close_button,
           background_menu, sound_menu})
    control->setVisible(false);
  for (engine::Sprite* d : {decor3, decor6, decor2, decor7, decor4, decor1}) park(d);
  place(decor5, kDecor5Away);

  // The picture's own (still empty) display is left out, so that it is not drawn into itself.
  rendertex->setVisible(false);
  rendertex->begin();
  rendertex->drawNode(getParent());
  rendertex->end();
  rendertex->setVisible(true);
  bites.reserve(kMaxKeptBites);
  engine::NotificationCenter::instance().addObserver(
      this, "event_come_to_foreground", [this](engine::RefCounted*) { repaintEdible(); });
  makesprite();
}

void burgerscene4::makesprite() {
  instruction->setString(kInstruction);
  dropUnusedTextures();
  // The file utility starts afresh; the game's folders are process settings and stay.
  engine::FileSystem::instance().purgeCachedEntries();
  engine::FileSystem::destroyInstance();

  img = rendertex->newImage();
  const std::string path = engine::FileSystem::instance().writablePath() + kSnapshotFile;
  img.savePng(path, false);
  snapshot = savedPicture();
  snapshot->setName("snapshot");
  place(snapshot, kScreenCentre);
  addChild(snapshot, 3);

  Row background =
      sprite(&snap_background, "snap_background", "bg1.png", kScreenCentre, mean(), kShown, 4);
  background.also = [this](engine::Node*) { snap_background->setTexture(backdrop->getTexture()); };
  const Row rows[] = {
      background,
      sprite(&snap_plate, "snap_plate", "plate.png", {370, 235}, mean(), kShown, 4),
      sprite(&snap_decor5, "snap_decor5", "decorate5.png", kPark, mean(0.7f), kShown, 5),
      sprite(&snap_decor1, "snap_decor1", "decorate1.png", kPark, mean(0.7f), kShown, 5),
      sprite(&snap_decor2, "snap_decor2", "decorate2.png", kPark, mean(0.7f), kShown, 5),
      sprite(&snap_decor3, "snap_decor3", "decorate3.png", kPark, mean(0.6f), kShown, 5),
      sprite(&snap_decor4, "snap_decor4", "decorate4.png", kPark, mean(0.7f), kShown, 5),
      sprite(&snap_decor7, "snap_decor7", "decorate7.png", kPark, mean(0.6f), kShown, 5),
      sprite(&snap_decor6, "snap_decor6", "decorate6.png", kPark, mean(0.7f), kShown, 5),
  };
  build(std::span<const Row>(rows).first(1));
  if (bg_counter == 3) engine::log("value of bg tag is=%d", bg_counter);
  build(std::span<const Row>(rows).subspan(1));

  if (no_decoration == 1) {
    for (engine::Sprite* d : {decor1, decor2, decor3, decor4, decor5, decor6, decor7})
      d->setVisible(false);
  } else {
    decorate({kLeftSpot,
              {{&B::decor1_on, &B::snap_decor1},
               {&B::decor2_on, &B::snap_decor2},
               {&B::decor5_on, &B::snap_decor5}}});
  }
  decorate({kRightSpot,
            {{&B::decor4_on, &B::snap_decor4},
             {&B::decor3_on, &B::snap_decor3},
             {&B::decor6_on, &B::snap_decor6},
             {&B::decor7_on, &B::snap_decor7}}});

  const Row label_row[] = {label(&eat_label, "eat_label", "Tap to eat ", 60, {408, 1090}, 5)};
  build(label_row);
  temp_texture();
}

engine::Sprite* burgerscene4::savedPicture() const {
  // The picture the file holds, made from the pixels it was written from (reading the file
  // again would only decode the same pixels, at the cost of several frames' time): never one
  // of an earlier game, and there even when the file could not be written, which the engine
  // has logged in one line.
  engine::Image saved = img;
  saved.makeOpaque();
  return engine::Sprite::createWithTexture(engine::Texture::createFromImage(saved, kSnapshotFile));
}

void burgerscene4::decorate(const Spot& spot) {
  const auto chosen = std::find_if(spot.choices.begin(), spot.choices.end(),
                                   [this](const auto& c) { return this->*c.first == 1; });
  if (chosen == spot.choices.end()) return;
  for (const auto& [flag, copy] : spot.choices) {
    if (flag != chosen->first) (this->*copy)->setVisible(false);
  }
  place(this->*chosen->second, spot.at);
  (this->*chosen->second)->setVisible(true);
}

void burgerscene4::temp_texture() {
  rendertex->clear(0, 0, 0, 1);
  rendertex->begin();
  rendertex->drawNode(snapshot);
  rendertex->end();
  home_menu->setVisible(true);
  demoClass::ShowFullScreenAd();
}

void burgerscene4::drawtexture() {
  engine::log("in draw texture");
  if (bites.size() < kMaxKeptBites) bites.push_back(bite->getPosition());
  stampBite();
}

void burgerscene4::stampBite() {
  rendertex->begin();
  rendertex->setColorMask(false, false, false, true);
  rendertex->drawNode(bite);
  rendertex->setColorMask(true, true, true, true);
  rendertex->end();
}

void burgerscene4::repaintEdible() {
  rendertex->clear(0, 0, 0, 1);
  rendertex->begin();
  rendertex->drawNode(snapshot);
  rendertex->end();
  const engine::Vec2 waiting = bite->getPosition();
  for (engine::Vec2 p : bites) {
    bite->setPosition(p);
    stampBite();
  }
  bite->setPosition(waiting);
}

// The eating step of a touch down: a bite where the finger last moved, then the mark waits at
// the origin, where the next touch up stamps it.
void burgerscene4::takeBite() {
  bite->setPosition(drag_point);
  drawtexture();
  bite->setPosition(0, 0);
  drag_point = bite->getPosition();
  if (music == 1) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(kBiteSound, false);
    audio.setEffectsVolume(100);
  }
}

void burgerscene4::reset() {
  dropUnusedTextures();
  openStep(4);
}

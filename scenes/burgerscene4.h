#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "kit/game_scene.h"
#include "kit/scene_class.h"
#include "widgets/MenuPanel.h"
#include "widgets/SlidingLayer.h"

// The strips and the edible picture of the step-4 scene that runs. They are children of that
// scene, which owns them; each build sets them again, and the scene that owns them clears them
// when it goes, so they never point at a node that is gone.
extern SlidingLayer* slide_items;               // the ingredient strip
extern SlidingLayer* display_burgeritems;       // the bun strip
extern SlidingLayer* slide_display_decoration;  // the decoration strip
extern engine::RenderTexture* rendertex;        // the edible picture, window size
// The picture read back from `rendertex` when the done button saves it.
extern engine::Image img;

// Step 4, assembly and decoration: a bun on a plate, a scrolling strip of ingredient buttons
// that lay up to twelve layers on it, the sauce bottle that is poured, a strip of bun tops and
// one of decorations, eleven backgrounds; then the done button photographs the burger, saves
// the picture and turns the scene into the eating view, where every touch bites into it.
// All progress is held in the plain integer members below, tested in a fixed order by the
// touch handlers and the button call-backs.
class burgerscene4 : public SceneClass<burgerscene4, GameScene> {
 public:
  ~burgerscene4() override;
  bool init() override;

  // Touch down: the eating step, then the close mark. Move: the point, and a carried pour.
  // Up: the eating step, then a pour that is armed.
  void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
  void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
  void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

  // The strips, the decorations and the background.
  void burger();
  void decoration();
  void chnge_decorate_items(engine::Node* sender);
  void change_bg();

  // The stack: one layer more of a kind, a bun top, the sauce.
  void leaf();
  void chicken();
  void cheese();
  void kakdi();
  void tomato();
  void onion();
  void tikki();
  void change_burger(engine::Node* sender);
  void sauce();
  void start_sauceanim();
  void stop_sauceanim();

  // The snapshot, the eating view and the reset.
  void done();
  void makesprite();
  void temp_texture();
  void drawtexture();
  void reset();

 private:
  using Pieces = std::array<engine::Sprite*, 20>;
  struct Kind;
  struct Spot;
  static constexpr Line kInstruction =
      "Tap on any options available on the \n  above scroll to decorate your burger!";

  // The decoration spots beside the burger.
  static constexpr Place kLeftSpot{35, 282};
  static constexpr Place kRightSpot{715, 180};

  static const std::array<Kind, 7>& kinds();
  static const std::array<Spot, 2>& spots();
  static void enable(std::initializer_list<engine::ImageMenuItem*> items, bool on);
  void buildStrips();
  void lay(const Kind& kind);
  void refuse();
  void carrySauce();
  void pourSauce();
  void close();
  void takeBite();
  // One bite mark stamped into the edible picture at `at`, a point of the layer (alpha only).
  void stampBite(engine::Vec2 at);
  // Paints the edible picture again after the drawing surface was lost and re-created: the
  // saved picture, then every bite in the order it was stamped.
  void repaintEdible();
  // The picture "screenshot.png" holds, made from the pixels it was written from.
  engine::Sprite* savedPicture() const;
  // The eating view's copy of the decoration chosen for `spot`, there; the spot's other
  // copies hidden.
  void decorate(const Spot& spot);
  void hideDecorations();

  int stack_level = 1;
  int kakdi_count = 0, tikki_count = 0, tomato_count = 0, onion_count = 0, cheese_count = 0,
      leaf_count = 0, chicken_count = 0, sauce_count = 0;
  int eating = 0;
  // Where each bite was stamped (points of the layer), kept so that a re-created surface can
  // paint them again. Reserved when the eating view opens, so a bite allocates nothing;
  // beyond the cap the picture is long eaten away and later stamps are not kept.
  static constexpr size_t kMaxKeptBites = 4096;
  std::vector<engine::Vec2> bites;
  // How the saved picture, which shows the screen, is drawn into the edible picture, which
  // stands in the layer: from the screen into the layer as it stood at the done press (a view
  // scale shrinks the layer on the screen). Kept so that a repaint lays it the same way.
  engine::AffineTransform edible_from_screen;
  int sauce_armed = 0;
  int bun_top_chosen = 0;
  int bg_counter = 1;
  int decor1_on = 0, decor2_on = 0, decor5_on = 0;
  int decor3_on = 0, decor4_on = 0, decor6_on = 0, decor7_on = 0;
  int no_decoration = 0;

  Pieces kakdi_pieces{}, tikki_pieces{}, tomato_pieces{}, onion_pieces{}, chicken_pieces{},
      leaf_pieces{}, cheese_pieces{}, sauce_pieces{};

  engine::Sprite* backdrop = nullptr;
  engine::Sprite* plate = nullptr;
  engine::Sprite* bun_bottom = nullptr;
  engine::Sprite* bun_top = nullptr;
  engine::Sprite* sauce_bottle = nullptr;
  engine::Sprite* strip_bar = nullptr;
  engine::Sprite* second_bar = nullptr;
  engine::Sprite* close_button = nullptr;
  engine::Sprite* decor1 = nullptr;
  engine::Sprite* decor2 = nullptr;
  engine::Sprite* decor3 = nullptr;
  engine::Sprite* decor4 = nullptr;
  engine::Sprite* decor5 = nullptr;
  engine::Sprite* decor6 = nullptr;
  engine::Sprite* decor7 = nullptr;
  engine::Sprite* bite = nullptr;

  engine::ImageMenuItem* reset_item = nullptr;
  engine::Menu* reset_menu = nullptr;
  engine::ImageMenuItem* decoration_item = nullptr;
  engine::Menu* decoration_menu = nullptr;
  engine::ImageMenuItem* done_item = nullptr;
  engine::Menu* done_menu = nullptr;
  engine::ImageMenuItem* background_item = nullptr;
  engine::Menu* background_menu = nullptr;

  engine::ImageMenuItem* kakdi_item = nullptr;
  engine::ImageMenuItem* cheese_item = nullptr;
  engine::ImageMenuItem* onion_item = nullptr;
  engine::ImageMenuItem* tomato_item = nullptr;
  engine::ImageMenuItem* chicken_item = nullptr;
  engine::ImageMenuItem* bun_item = nullptr;
  engine::ImageMenuItem* leaf_item = nullptr;
  engine::ImageMenuItem* tikki_item = nullptr;
  engine::ImageMenuItem* sauce_item = nullptr;
  std::array<engine::ImageMenuItem*, 7> bun_choice_items{};
  std::array<engine::ImageMenuItem*, 8> decoration_choice_items{};
  MenuPanel* items_panel = nullptr;
  MenuPanel* bun_panel = nullptr;
  MenuPanel* decoration_panel = nullptr;

  engine::Sprite* snapshot = nullptr;
  engine::Sprite* snap_background = nullptr;
  engine::Sprite* snap_plate = nullptr;
  engine::Sprite* snap_decor1 = nullptr;
  engine::Sprite* snap_decor2 = nullptr;
  engine::Sprite* snap_decor3 = nullptr;
  engine::Sprite* snap_decor4 = nullptr;
  engine::Sprite* snap_decor5 = nullptr;
  engine::Sprite* snap_decor6 = nullptr;
  engine::Sprite* snap_decor7 = nullptr;
  engine::Label* eat_label = nullptr;
};

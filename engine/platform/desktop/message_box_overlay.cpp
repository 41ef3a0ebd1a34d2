/*
 * Shows queued messages one at a time as a modal box with an OK button, drawn from a small node
 * tree of its own. A message enters the queue through the presenter that the constructor installs,
 * the front entry is built into nodes, and lifting on OK removes it and builds the next. The queue
 * decides whether a box is up; the tree, the button pointer and the OK rectangle describe its
 * front entry. Touches are tested against that rectangle in design units, not against the nodes.
 */
#include "engine/platform/desktop/message_box_overlay.h"

#include <memory>
#include <sstream>

#include "engine/assets/font.h"
#include "engine/runtime/director.h"
#include "engine/runtime/message_box.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/label.h"

namespace engine::platform {
namespace {

constexpr float kTitleSize = 48, kTextSize = 36, kOkSize = 44;
constexpr float kPanelWidth = 620, kMargin = 40, kGap = 28;
constexpr float kButtonWidth = 200, kButtonHeight = 90;
constexpr Color4B kVeil{0, 0, 0, 150}, kPanel{255, 248, 231, 255}, kButton{76, 175, 80, 255},
    kButtonPressed{46, 125, 50, 255};
constexpr Color3B kInk{62, 39, 35};
constexpr Color4B kOutline{62, 39, 35, 255};
constexpr float kOutlineWidth = 6;

// A dark frame drawn under a box of `size` at `at` in `parent`, in the outlined style of the
// game's pictures.
void addOutline(Node* parent, Vec2 at, Size size) {
  // The frame reaches 6 units past the box on each side: a 200 by 90 button at (210, 40) gets a
  // 212 by 102 frame at (204, 34). Callers add it before the box itself, so that the box covers
  // its middle.
  ColorLayer* frame =
      ColorLayer::create(kOutline, size.width + 2 * kOutlineWidth, size.height + 2 * kOutlineWidth);
  frame->setPosition(at.x - kOutlineWidth, at.y - kOutlineWidth);
  parent->addChild(frame);
}

// Breaks the text into lines no wider than `width` at the label size (the label itself only
// breaks at '\n'); a word wider than the line stays whole on its own line.
std::string wrap(const std::string& text, float width) {
  std::shared_ptr<Font> font = Font::byName(Font::defaultName());
  if (!font) return text;
  std::string out;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    // Paragraphs are joined with the break in front, so a blank line between two of them survives.
    if (!out.empty()) out += '\n';
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      const std::string longer = line.empty() ? word : line + ' ' + word;
      // The first word of a line is taken unmeasured; otherwise a word that is too wide would
      // leave an empty line before it.
      if (line.empty() || font->measure(longer, kTextSize).width <= width) {
        line = longer;
      } else {
        out += line + '\n';
        line = word;
      }
    }
    out += line;
  }
  return out;
}

}  // namespace

MessageBoxOverlay::MessageBoxOverlay() {
  setMessageBoxPresenter(
      [this](const std::string& title, const std::string& text) { show(title, text); });
}

// The presenter captured this object's address, so it has to be replaced before the object goes.
MessageBoxOverlay::~MessageBoxOverlay() { setMessageBoxPresenter({}); }

void MessageBoxOverlay::show(const std::string& title, const std::string& text) {
  queue_.emplace_back(title, text);
  // Only a message that finds the queue empty is built here; a later one is built by handleTouch
  // when the box before it closes.
  if (queue_.size() == 1) build();
}

void MessageBoxOverlay::build() {
  const Size win = Director::instance().getWinSize();
  const auto& [title, text] = queue_.front();
  Label* title_label = Label::create(title, Font::defaultName(), kTitleSize);
  Label* text_label =
      Label::create(wrap(text, kPanelWidth - 2 * kMargin), Font::defaultName(), kTextSize);
  // Measured after wrapping, so the panel grows with the lines. A title 50 high and a text 100
  // high give 40 + 50 + 28 + 100 + 28 + 90 + 40 = 376.
  const float title_h = title_label->getContentSize().height;
  const float text_h = text_label->getContentSize().height;
  const float panel_h = kMargin + title_h + kGap + text_h + kGap + kButtonHeight + kMargin;

  // The veil covers the whole design area and the panel sits in its middle.
  ColorLayer* veil = ColorLayer::create(kVeil, win.width, win.height);
  ColorLayer* panel = ColorLayer::create(kPanel, kPanelWidth, panel_h);
  panel->setPosition((win.width - kPanelWidth) / 2, (win.height - panel_h) / 2);
  addOutline(veil, panel->getPosition(), panel->getContentSize());
  veil->addChild(panel);

  // Heights run up from the panel's bottom, and labels are placed by their centres. In a panel 376
  // high the title sits at 311 and the text at 208, whose lower edge at 158 is 28 above the
  // button's top at 130.
  float y = panel_h - kMargin - title_h / 2;
  title_label->setColor(kInk);
  title_label->setPosition(kPanelWidth / 2, y);
  panel->addChild(title_label);
  y -= title_h / 2 + kGap + text_h / 2;
  text_label->setColor(kInk);
  text_label->setPosition(kPanelWidth / 2, y);
  panel->addChild(text_label);

  ColorLayer* button = ColorLayer::create(kButton, kButtonWidth, kButtonHeight);
  button->setPosition((kPanelWidth - kButtonWidth) / 2, kMargin);
  Label* ok = Label::create("OK", Font::defaultName(), kOkSize);
  ok->setPosition(kButtonWidth / 2, kButtonHeight / 2);
  button->addChild(ok);
  addOutline(panel, button->getPosition(), button->getContentSize());
  panel->addChild(button);

  // The button's position is relative to the panel and the panel's to the veil at the origin, so
  // their sum is in design units. In a design 640 wide that is 10 + 210 = 220 for x.
  ok_rect_ = Rect(panel->getPositionX() + button->getPositionX(),
                  panel->getPositionY() + button->getPositionY(), kButtonWidth, kButtonHeight);
  root_ = veil;
  button_ = button;
  pressed_ = false;
}

void MessageBoxOverlay::setPressed(bool pressed) {
  pressed_ = pressed;
  const Color4B c = pressed ? kButtonPressed : kButton;
  if (button_) button_->setColor(Color3B{c.r, c.g, c.b});
}

void MessageBoxOverlay::draw(Renderer* r) {
  if (r && isShown() && root_) root_->visit(r, AffineTransform::identity());
}

bool MessageBoxOverlay::handleTouch(TouchPhase phase, int id, Vec2 design) {
  if (phase == TouchPhase::Began) {
    if (!isShown()) return false;
    claimed_.insert(id);
    // Only the first finger on the box works the button.
    if (finger_ < 0) {
      finger_ = id;
      setPressed(ok_rect_.containsPoint(design));
    }
    return true;
  }
  // A touch that began before the box came up stays with the scene to its end.
  if (!claimed_.count(id)) return false;
  const bool on_ok = isShown() && ok_rect_.containsPoint(design);
  if (phase == TouchPhase::Moved) {
    if (id == finger_) setPressed(on_ok);
    return true;
  }
  claimed_.erase(id);
  if (id != finger_) return true;
  finger_ = -1;
  // The finger must lift on OK; sliding off first, or ending in another phase, leaves the box
  // open.
  if (phase == TouchPhase::Ended && on_ok && pressed_) {
    // Popped first, because isShown and build both read the queue. Other fingers still down stay
    // in claimed_, so the rest of their touches does not fall through to the scene.
    queue_.pop_front();
    root_.reset();
    button_ = nullptr;
    if (isShown()) build();
  } else {
    setPressed(false);
  }
  return true;
}

}  // namespace engine::platform

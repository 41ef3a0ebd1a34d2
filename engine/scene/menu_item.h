#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Sprite;

// A button inside a menu. The call-back receives the item.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;
  void setCallback(Callback cb) { callback_ = std::move(cb); }
  // Runs the call-back (when enabled).
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  // The item's area in its own space: (0, 0)-(content size).
  Rect rect() const { return Rect(0, 0, getContentSize().width, getContentSize().height); }

 protected:
  MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
  void dumpFields(nlohmann::json& out) const override;

 private:
  Callback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

// A button of two pictures, normal and pressed; its size is the normal picture's. The item
// retains its pictures (as children).
class ImageMenuItem : public MenuItem {
 public:
  static ImageMenuItem* create(const std::string& normal, const std::string& selected, Callback cb);
  static ImageMenuItem* create(Sprite* normal, Sprite* selected, Callback cb);
  // Replaces a picture (the old one is removed).
  void setNormalImage(Sprite* image);
  void setSelectedImage(Sprite* image);
  Sprite* getNormalImage() const { return normal_; }
  Sprite* getSelectedImage() const { return selected_image_; }
  void selected() override;
  void unselected() override;

 protected:
  ImageMenuItem() = default;
  void dumpFields(nlohmann::json& out) const override;

 private:
  void updateShown();
  Sprite* normal_ = nullptr;
  Sprite* selected_image_ = nullptr;
};

}  // namespace engine

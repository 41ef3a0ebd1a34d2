/*
 * A button that runs a call-back when activated, with an image version made of two child sprites.
 * Both sprites stay attached, and updateShown switches their visibility whenever an image or the
 * selected state changes.
 */
#include "engine/scene/menu_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/ref_ptr.h"
#include "engine/scene/sprite.h"

namespace engine {

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<MenuItem> keep(this);  // the call-back may replace the scene
  // A copy, so the call-back can replace callback_ without destroying the function being run.
  Callback cb = callback_;
  cb(this);
}

void MenuItem::dumpFields(nlohmann::json& out) const { out["enabled"] = enabled_; }

ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected,
                                     Callback cb) {
  return create(Sprite::create(normal), Sprite::create(selected), std::move(cb));
}

ImageMenuItem* ImageMenuItem::create(Sprite* normal, Sprite* selected, Callback cb) {
  auto* item = autoreleased(new ImageMenuItem());
  item->setNormalImage(normal);
  item->setSelectedImage(selected);
  item->setCallback(std::move(cb));
  return item;
}

void ImageMenuItem::setNormalImage(Sprite* image) {
  // Without this check, setting the current image again would remove it from the item, and could
  // free it, before adding it back.
  if (image == normal_) return;
  if (normal_) removeChild(normal_, true);
  normal_ = image;
  if (image) {
    addChild(image);
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(0, 0);
    // Only the normal image sets the item's size; a null image leaves the old size.
    setContentSize(image->getContentSize());
  }
  updateShown();
}

void ImageMenuItem::setSelectedImage(Sprite* image) {
  if (image == selected_image_) return;
  if (selected_image_) removeChild(selected_image_, true);
  selected_image_ = image;
  if (image) {
    addChild(image);
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(0, 0);
  }
  updateShown();
}

void ImageMenuItem::selected() {
  // The base call goes first because updateShown reads isSelected().
  MenuItem::selected();
  updateShown();
}

void ImageMenuItem::unselected() {
  MenuItem::unselected();
  updateShown();
}

void ImageMenuItem::updateShown() {
  // Without a selected image the normal one stays visible while pressed.
  const bool pressed = isSelected() && selected_image_;
  if (normal_) normal_->setVisible(!pressed);
  if (selected_image_) selected_image_->setVisible(pressed);
}

void ImageMenuItem::dumpFields(nlohmann::json& out) const {
  MenuItem::dumpFields(out);
  out["normal"] = normal_ ? normal_->textureName() : std::string();
}

}  // namespace engine

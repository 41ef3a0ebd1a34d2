/*
 * Tells the engine's first start from a recreated surface by whether the director already has a
 * view, then either launches the application or refreshes what drawing needs.
 */
#include "app/renderer_entry.h"

#include "app/AppDelegate.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/notification_center.h"
#include "engine/runtime/view.h"
#include "globals/globals.h"

namespace app {

void rendererInit(int width, int height) {
  engine::Director& director = engine::Director::instance();
  if (!director.getOpenGLView()) {
    resetGlobals();
    // The frame size goes in before `run`, because launching sets the design resolution that is
    // stretched over this frame.
    engine::View::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // Lives until the process ends, like the engine it drives.
    static AppDelegate* delegate = new AppDelegate();
    delegate->run();
    return;
  }
  director.invalidateDrawingState();
  engine::TextureCache::instance().reloadAllTextures();
  engine::NotificationCenter::instance().postNotification("event_come_to_foreground");
}

}  // namespace app

#pragma once

#include <functional>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/runtime/stage.h"
#include "engine/runtime/view.h"

namespace engine {

class Scene;
class TransitionMoveIn;

// Runs one scene at a time on its stage and steps the frame:
// (1) pending scene change, (2) actions, (3) per-frame updates, (4) timers, (5) pumps such as
// HTTP completions, (6) draw, (7) drain the autorelease pool.
// Running the first scene and replacing the running one take effect at the start of the
// next frame. The director retains the running scene and hands it its stage (a transition
// hands the stage on to both of its scenes).
class Director {
 public:
  static Director& instance();

  // --- the drawing view ---
  View* getOpenGLView() const { return view_; }
  void setOpenGLView(View* view) {
    view_ = view;
    stage_.setView(view);
  }
  // The design size (768 x 1024 in the game), whatever the frame's pixel size: the stage's.
  Size getWinSize() const { return stage_.designSize(); }
  Vec2 convertToGL(Vec2 view_point) const;

  // --- scenes ---
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }
  bool isRunningScene(const Scene* s) const { return running_.get() == s; }
  // The scene a dump or a test should look at: the incoming one during a transition.
  Scene* getVisibleScene() const;
  // Called by a transition when it is over.
  void finishTransition(TransitionMoveIn* transition, Scene* incoming);

  // --- frame loop ---
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // One frame of the loop when animating; nothing while stopped.
  void mainLoop();
  unsigned long frameCount() const { return frames_; }
  // Work run every frame after the timers (HTTP completions); installed by the platform.
  void setFramePump(std::function<void()> pump) { pump_ = std::move(pump); }
  // Draws the visible scene; installed by the platform (none: frames are not drawn).
  void setDrawer(std::function<void(Scene*)> drawer) { drawer_ = std::move(drawer); }
  void setDrawEveryFrame(bool on) { draw_every_frame_ = on; }
  // After the drawing surface was re-created: the platform's handler forgets the old GL
  // state (shaders, buffers, texture handles) so it is rebuilt on the next draw.
  void setDrawingStateInvalidator(std::function<void()> fn) { invalidator_ = std::move(fn); }
  void invalidateDrawingState() {
    if (invalidator_) invalidator_();
  }
  // Draws the current state now (screenshots).
  void drawNow();

  // --- input between frames ---
  void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    stage_.touchDispatcher().dispatch(phase, touches);
  }
  // The back key goes to the visible scene only: during a move-in, the one sliding in.
  void dispatchBackKey();

  // The stage the running scene is on, and what it holds.
  Stage& stage() { return stage_; }
  ActionManager& actionManager() { return stage_.actionManager(); }
  Scheduler& scheduler() { return stage_.scheduler(); }
  TouchDispatcher& touchDispatcher() { return stage_.touchDispatcher(); }
  KeypadDispatcher& keypadDispatcher() { return stage_.keypadDispatcher(); }

  // Ends the running scene and forgets every scene, action, timer and handler (tests and
  // the end of a run).
  void reset();

 private:
  void applyPendingScene();
  void traceScene(Scene* s) const;

  View* view_ = nullptr;
  Stage stage_;
  // After the stage: scenes still alive at exit unschedule themselves as they go.
  RefPtr<Scene> running_, next_;
  std::function<void()> pump_;
  std::function<void(Scene*)> drawer_;
  std::function<void()> invalidator_;
  bool draw_every_frame_ = false;
  double interval_ = 1.0 / 60;
  bool animating_ = true;
  unsigned long frames_ = 0;
};

}  // namespace engine

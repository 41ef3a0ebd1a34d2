#include "kit/line_voice.h"

#include <limits>

#include "engine/core/geometry.h"
#include "kit/hit_tests.h"
#include "kit/voice.h"

namespace {

// The watches' places among the touch handlers: before and after every other one.
constexpr int kFirst = std::numeric_limits<int>::min();
constexpr int kLast = std::numeric_limits<int>::max();

}  // namespace

void LineVoice::lineSet(const Line& line) {
  line_ = line;
  if (!label_ || !label_->isRunning()) return;  // the scene says it when it enters
  if (!shown()) {
    heard_.clear();
    return;
  }
  if (heard_ != line_.text()) hear();
}

void LineVoice::enter(engine::TouchHandlers& handlers) {
  if (!first_) {
    first_ = TouchWatch::create({.began =
                                     [this](engine::Touch*) {
                                       startStretch();
                                       return false;
                                     },
                                 .ended = {},
                                 .cancelled = {}});
    last_ = TouchWatch::create({.began = [this](engine::Touch* t) { return began(t); },
                                .ended = [this](engine::Touch* t) { ended(t); },
                                .cancelled = [this](engine::Touch*) { tap_.reset(); }});
  }
  constexpr bool kSwallows = false;
  handlers.addTargetedDelegate(first_.get(), kFirst, kSwallows);
  handlers.addTargetedDelegate(last_.get(), kLast, kSwallows);
  heard_.clear();
  if (shown()) hear();
}

void LineVoice::exit(engine::TouchHandlers& handlers) {
  if (first_) handlers.removeDelegate(first_.get());
  if (last_) handlers.removeDelegate(last_.get());
  tap_.reset();
}

// The tap is judged a frame after it ended: the scene's own handlers come after the watch, so
// only then is it known whether the touch meant something to them.
void LineVoice::frame(float dt, bool game_busy) {
  const bool showing = shown();
  if (tap_ && tap_->lifted) {
    const Tap tap = *tap_;
    tap_.reset();
    if (showing && hitsFound() == tap.hits_before && tap.text == line_.text()) say(line_);
  }
  if (!showing) {
    heard_.clear();
    return;
  }
  if (heard_ != line_.text()) {
    hear();  // it came back by another way than a new text
    return;
  }
  if (game_busy) return;
  quiet_ += dt;
  if (quiet_ >= kQuietRepeat && !repeated_) {
    repeated_ = true;
    say(line_);
  }
}

bool LineVoice::shown() const {
  if (!label_ || !line_ || !label_->isRunning() || !label_->isVisible()) return false;
  const engine::Node* parent = label_->getParent();
  if (!parent) return false;
  // A parked line is visible too, far off the screen the scene's layer fills.
  const engine::Size screen = parent->getContentSize();
  return label_->getBoundingBox().intersectsRect(engine::Rect(0, 0, screen.width, screen.height));
}

void LineVoice::hear() {
  heard_ = line_.text();
  startStretch();
  say(line_);
}

void LineVoice::startStretch() {
  quiet_ = 0;
  repeated_ = false;
}

// The line where it is drawn: the touch's point in the layer the line stands in.
bool LineVoice::onLine(const engine::Touch* touch) const {
  const engine::Vec2 p = label_->getParent()->convertToNodeSpace(touch->getLocation());
  return label_->getBoundingBox().containsPoint(p);
}

bool LineVoice::began(engine::Touch* touch) {
  if (tap_ || !shown() || !onLine(touch)) return false;
  tap_ = Tap{touch->getId(), hitsFound(), line_.text()};
  return true;
}

void LineVoice::ended(engine::Touch* touch) {
  if (!tap_ || tap_->id != touch->getId()) return;
  if (shown() && onLine(touch))
    tap_->lifted = true;
  else
    tap_.reset();
}

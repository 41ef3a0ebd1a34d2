/*
 * Hands out increasing order numbers from one counter, starting at 1.
 */
#include "engine/scene/stage_order.h"

namespace engine {
namespace {
StageOrder g_last = 0;
}

StageOrder nextStageOrder() { return ++g_last; }

}  // namespace engine

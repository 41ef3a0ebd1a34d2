#pragma once

#include <vector>

#include "engine/render/frame_plan.h"
#include "engine/render/renderer.h"

namespace engine {

// The GL side of drawing: the objects every frame uses (the two quad programs, the vertex and
// index buffers, the white texel that flat colour is drawn through), a cache of what GL has
// bound and enabled so that unchanged state is not set again, and the execution of a
// FramePlan's steps as GL calls. It also makes and deletes the textures of the renderer's
// pictures, so that it knows each one's filter.
//
// Objects are made in whatever context is current at first use (ready()); after the context
// is lost, forgetContext() forgets them without deleting them, and the next use makes them
// again.
class GlSubmitter {
 public:
  // Makes the frame's objects when they are not there; false when GL cannot (logged once).
  bool ready();
  // The context is gone, and its objects with it.
  void forgetContext();
  // GL_MAX_TEXTURE_SIZE of the current context (0 when GL cannot draw).
  int maxTextureSize();

  // The framebuffer that stands for the screen: 0 for a window, the offscreen "screen" of a
  // surfaceless context.
  void setScreenFramebuffer(unsigned fbo) { screen_fbo_ = fbo; }
  // A frame starts: the surface may have bound a texture of its own since the last one (a
  // resize does).
  void frameStarts() { bound_texture_ = 0; }

  void execute(const FramePlan& plan);

  // The white texel's texture, which flat colour quads sample.
  unsigned whiteTexture() const { return white_; }
  // Binds `*name`, first making it when it is 0, with linear filtering, clamped, no mipmaps:
  // the only set that ES 2 allows for pictures of any size. Its pixels are then to be given.
  void prepareTexture(unsigned* name);
  void bindTexture(unsigned name);
  void deleteTexture(unsigned name);
  void deleteFramebuffer(unsigned fbo);

 private:
  void bindTarget(const PlanTarget& t);
  void clearTarget(const PlanStep& step);
  void draw(const PlanStep& step);
  void useProgram(bool tinted);
  void useFilter(unsigned texture, bool nearest);
  void applyBlend(BlendFunc blend);
  void scissor(const int rect[4]);

  bool gl_ready_ = false;
  bool gl_failed_ = false;
  // [0] texture only, [1] texture times vertex colour.
  unsigned programs_[2] = {0, 0};
  int u_proj_[2] = {-1, -1};
  bool proj_dirty_[2] = {true, true};
  unsigned vbo_ = 0, ibo_ = 0, white_ = 0;
  int max_texture_size_ = 0;
  unsigned screen_fbo_ = 0;
  unsigned current_fbo_ = 0;  // the framebuffer steps draw into now
  Size design_;               // of the target drawn into

  // What GL currently has.
  unsigned bound_texture_ = 0;
  BlendFunc gl_blend_{0, 0};
  bool gl_blend_on_ = false;
  ColorMask gl_mask_;
  bool gl_scissor_ = false;  // the scissor test is on
  int gl_program_ = -1;      // index into programs_
  // The textures made here and whether each filters nearest as GL has it: a few dozen at
  // most, looked up once a draw call, so a plain list (which allocates nothing per texture).
  struct Filter {
    unsigned texture;
    bool nearest;
  };
  std::vector<Filter> filters_;
  Filter* filterOf(unsigned texture);
};

}  // namespace engine

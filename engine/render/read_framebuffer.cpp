/*
 * Reads the pixels in GL's bottom-up row order and flips them afterwards, borrowing the
 * framebuffer binding only for the read.
 */
#include "engine/render/read_framebuffer.h"

#include <GLES2/gl2.h>

namespace engine {

Image readFramebuffer(unsigned framebuffer, int width, int height) {
  Image image(width, height);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // Rows are written one after another without padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  image.flipVertically();
  return image;
}

}  // namespace engine

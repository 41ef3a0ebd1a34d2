/*
 * Makes a GLES 2 context without a window and gives it a texture-backed framebuffer as its screen.
 * create() goes from display to context to framebuffer, logging and returning null at the first
 * step that fails. allocateScreen() serves both creation and resize(), and it works on whichever
 * context is current, so callers make theirs current first.
 */
#include "engine/platform/headless/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

EGLDisplay surfacelessDisplay() {
  // Asking without a display yields the client extensions, those known before any display exists;
  // an EGL that lacks this query returns null, hence the check before strstr.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!extensions || !strstr(extensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
  // An extension function need not be exported by the EGL library, so its address is looked up at
  // run time.
  auto get_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!get_display) return EGL_NO_DISPLAY;
  return get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("headless GL: a screen of %dx%d pixels is empty; running without drawing", width, height);
    return nullptr;
  }
  EGLDisplay display = surfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    log("headless GL: EGL has no surfaceless platform; running without drawing");
    return nullptr;
  }
  EGLint major = 0, minor = 0;
  // Initialising a display that is already initialised is harmless in EGL, so a second context can
  // pass through here. The API bound here decides which kind of context eglCreateContext makes.
  if (!eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_ES_API)) {
    log("headless GL: EGL does not initialise (error 0x%x); running without drawing",
        eglGetError());
    return nullptr;
  }
  const EGLint config_attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (!eglChooseConfig(display, config_attribs, &config, 1, &configs) || configs == 0)
    config = nullptr;  // EGL_KHR_no_config_context: a context needs no config without surfaces
  const EGLint context_attribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attribs);
  if (context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    log("headless GL: no GLES 2 context without a surface (error 0x%x); running without drawing",
        eglGetError());
    // No EglContext owns the handle yet, so a context that was created but could not be made
    // current is destroyed by hand.
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. Once both handles are stored, the
  // destructor cleans up, also when allocateScreen fails below.
  std::unique_ptr<EglContext> ctx(new EglContext());
  ctx->display_ = display;
  ctx->context_ = context;
  if (!ctx->allocateScreen(width, height)) {
    log("headless GL: the %dx%d screen framebuffer cannot be made; running without drawing", width,
        height);
    return nullptr;
  }
  return ctx;
}

EglContext::~EglContext() {
  // GL deletes names in the current context, which may be another one by now; the two deletes
  // below would then hit that context's objects.
  makeCurrent();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  // The display is never terminated: one display serves every context of the process, and
  // terminating it would pull it from under the others.
  eglDestroyContext(display_, context_);
}

void EglContext::makeCurrent() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

bool EglContext::allocateScreen(int width, int height) {
  // The texture and framebuffer names are made once and reused, so screenFramebuffer() returns the
  // same number after a resize.
  if (!color_) glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  // The default minifying filter expects mipmaps, and this texture has level 0 alone.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!fbo_) glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  // The size is recorded only once the framebuffer is complete, so after a failure width() and
  // height() still give the previous one.
  width_ = width;
  height_ = height;
  return true;
}

void EglContext::swap() { glFinish(); }

void EglContext::resize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("headless GL: cannot resize the screen to %dx%d pixels; keeping %dx%d", width, height,
        width_, height_);
    return;
  }
  // An unchanged size returns before the texture is reallocated, so the picture survives.
  if (width == width_ && height == height_) return;
  makeCurrent();
  if (!allocateScreen(width, height))
    log("headless GL: the %dx%d screen framebuffer cannot be made", width, height);
}

}  // namespace engine

/*
 * Builds the shader program for textured quads in two variants, tinted and plain, which differ
 * only in the fragment shader's body. buildQuadProgram compiles the vertex shader, then the
 * fragment shader from a common header and one body, fixes the attribute locations and links. When
 * compiling or linking fails, the message is logged, the objects made so far are deleted and 0 is
 * returned. A GL context must be current.
 */
#include "engine/render/gl_program.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// With a scale of 2 / 800 and an offset of -1 in u_proj, x = 0 lands on -1 and x = 800 on 1, the
// two edges of clip space.
const char* const kVertexSource = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

// Texture coordinates address a texel of a 2048-pixel atlas page: they need more than
// mediump's 10 bits where the GPU has highp in fragment shaders.
const char* const kFragmentHeader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
)";

const char* const kTintedBody = R"(
void main() {
  gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

const char* const kPlainBody = R"(
void main() {
  gl_FragColor = texture2D(u_tex, v_uv);
}
)";

std::string infoLog(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so that an empty log still gives a terminated string.
  std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (is_program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  // Going through c_str() drops the terminating zero that GL counts in the length.
  return text.c_str();
}

// GL joins the two strings into one source; the vertex shader leaves the second empty.
GLuint compile(GLenum kind, const char* source, const char* body = "") {
  GLuint shader = glCreateShader(kind);
  const char* parts[2] = {source, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  log("renderer: %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
      infoLog(shader, false).c_str());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

unsigned buildQuadProgram(bool tinted) {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
  // After a failed vertex shader the fragment shader is not tried, so only one message is logged.
  GLuint fs =
      vs ? compile(GL_FRAGMENT_SHADER, kFragmentHeader, tinted ? kTintedBody : kPlainBody) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // A binding takes effect at the next link. Both variants get the same locations, so one vertex
  // layout serves either.
  glBindAttribLocation(program, kAttribPos, "a_pos");
  glBindAttribLocation(program, kAttribUv, "a_uv");
  glBindAttribLocation(program, kAttribColor, "a_color");
  glLinkProgram(program);
  // The program keeps the shaders it needs; ours are not reused.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  log("renderer: quad program does not link: %s", infoLog(program, true).c_str());
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine

#pragma once

namespace engine {

// Attribute locations of the quad program, bound before linking.
enum QuadAttrib : unsigned { kAttribPos = 0, kAttribUv = 1, kAttribColor = 2 };

// Compiles and links a quad program (GLSL ES 1.00): positions mapped by `u_proj` (xy scale, zw
// offset) to clip space, the texture multiplied by the vertex colour when `tinted`, the texture
// alone otherwise (for quads whose colour is full white). Returns the program name, or 0 after
// logging the compiler's message once.
unsigned buildQuadProgram(bool tinted);

}  // namespace engine

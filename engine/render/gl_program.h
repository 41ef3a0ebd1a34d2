#pragma once

namespace engine {

// Attribute locations of the quad program, bound before linking.
enum QuadAttrib : unsigned { kAttribPos = 0, kAttribUv = 1, kAttribColor = 2 };

// Compiles and links the one program every quad is drawn with (GLSL ES 1.00): a textured quad
// multiplied by its vertex colour, positions mapped by `u_proj` (xy scale, zw offset) to clip
// space. Returns the program name, or 0 after logging the compiler's message once.
unsigned buildQuadProgram();

}  // namespace engine

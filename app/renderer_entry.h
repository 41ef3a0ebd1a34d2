#pragma once

namespace app {

// The host renderer's start, each time its drawing surface is created (pixels). The first
// call starts the engine and the application; later ones only rebuild the drawing state and
// reload the textures, keeping the scene and the globals.
void rendererInit(int width, int height);

}  // namespace app

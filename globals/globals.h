#pragma once

// The only state shared between scenes. Plain values, touched on the rendering thread only.
extern int music;                  // 1 = sound on, 0 = sound off
extern float ScalePixels;          // requested view scale, percent of the full height
extern bool IsScaleWithAnimation;  // a new view scale waits to be applied
extern int temp;                   // 2 while a scrolling strip is dragged, 1 otherwise

// Back to the values of a fresh process (the first drawing surface of a start).
void resetGlobals();

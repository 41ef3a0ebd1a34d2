/*
 * Defines the shared values; their initialisers and resetGlobals must stay equal.
 */
#include "globals/globals.h"

int music = 1;
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;
int temp = 1;

void resetGlobals() {
  music = 1;
  ScalePixels = 100.0f;
  IsScaleWithAnimation = false;
  temp = 1;
}

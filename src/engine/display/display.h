#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace engine {

// The 640x480 picture every scene and window draws into; null before
// InitDisplay and after ReleaseDisplay.
platform::Surface* BackBuffer();

int InitDisplay();
void ReleaseDisplay();
// True while the display exists.
bool DisplayReady();

// Shows the whole back buffer, or one rectangle of it at the same place.
int Present();
int PresentRect(const platform::Rect& r);
// Nothing is ever lost in plain memory; kept for the callers that ask.
int RestoreSurfaces();
// 1: from black to the back buffer's picture; 0: from it to black. The back
// buffer itself is not changed. Ends by marking input given during the fade
// as stale.
int FadeScreen(int from_black);

}  // namespace engine

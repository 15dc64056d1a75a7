// The simulated interstitial as the player sees it: a dark veil over the game and a panel that
// names the placement ("Ad: <placement>").
#pragma once

#include <string>

namespace desktop {

class FrameRenderer;

// Draws the overlay over the whole output of the renderer's canvas.
void drawAdOverlay(FrameRenderer& renderer, const std::string& placement);

}  // namespace desktop

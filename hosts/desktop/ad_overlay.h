// The simulated interstitial as the player sees it: a dark veil over the game and a panel that
// names the placement ("Ad: <placement>").
#pragma once

#include <string>

namespace host {
class FrameRenderer;
}

namespace desktop {

// Draws the overlay over the whole output of the renderer's canvas.
void drawAdOverlay(host::FrameRenderer& renderer, const std::string& placement);

}  // namespace desktop

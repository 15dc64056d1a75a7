// The click that every press plays first, in the mini-games and in the plain-layer scenes alike.
#pragma once

namespace frame {

void click();  // plays "m_click.mp3"

}  // namespace frame

// Writes a placeholder particle definition as an XML property list in the particle-editor format.
#pragma once

#include <string>
#include <string_view>

#include "assets/manifest.h"

namespace placeholder {

// Texture that every placeholder particle file names; the picture manifest lists it.
inline constexpr std::string_view kParticleTexture = "particle_dot.png";

// Property-list text of the particle file a manifest row describes.
std::string particlePlist(const ParticleEntry& entry);

}  // namespace placeholder

#pragma once
// The sky pictures of the ambient styles ("Textures/World/Skybox<Name>_Texture"): a vertical blend
// from the ground colour below the horizon through the horizon colour to the zenith colour, a glow
// where the sun or moon stands, bands of cloud and, for night skies, stars. The sky sphere maps the
// picture's top row to the zenith and its middle row to the horizon.
#include <string>

#include "content/Content.h"

namespace city {

// One sky from its source: {"zenith": "#rrggbb", "horizon": ..., "ground": ..., "glow": ...,
// "glowAt": [u, v], "clouds": 0..1, "stars": 0..1}. Fails naming the member.
std::string SkyPng(const content::Json& aSky, const content::Where& aWhere);

}  // namespace city

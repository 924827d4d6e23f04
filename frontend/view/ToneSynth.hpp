// The catalogue's clip tones that are plain sounds (not live): each a short recipe of
// oscillators, seeded noise and envelopes, rendered once at start into a clip at the mix rate.
// The impacts start at full strength on their first samples, so they land on the frame of
// the contact that played them.
#pragma once

#include "frontend/view/ClipCatalog.hpp"

namespace frontend {

// The clip of a synthesised (non-file, non-live) recipe, recipe.seconds long; an unknown
// tone is silence of that length (the engine's catalogue check refuses one before this).
Pcm synthesizeTone(const ClipRecipe& recipe);

}  // namespace frontend

// Image's clamped fill amount and reflected properties.
#include "engine/ui/Image.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/Reflector.hpp"

namespace eng {

// Keeps the fill within range, also for values set through reflection. The negated comparison
// catches NaN: 1.5 becomes 1, while -0.2 and NaN become 0.
void Image::setFillAmount(float amount) { fillAmount_ = !(amount > 0.0f) ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

void Image::reflect(Reflector& r) {
    r.field("sprite", &Image::sprite);
    r.field("overrideSprite", &Image::overrideSprite);
    r.field("color", &Image::color);
    reflectSize(r);
    r.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

}  // namespace eng

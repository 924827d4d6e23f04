// An image widget: a sprite tinted by a colour, filled to a share (fillAmount, always held
// within 0 .. 1 as the fill bars rely on). overrideSprite, when set, is shown instead of
// the base sprite without replacing it.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Sprite.hpp"
#include "engine/ui/Widget.hpp"

namespace eng {

class Image : public Widget {
public:
    static constexpr const char* TypeName = "Image";
    Sprite sprite;
    Sprite overrideSprite;
    glm::vec4 color{1.0f};  // the tint

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN counts as 0.
    void setFillAmount(float amount);
    // What is drawn: the override sprite if set, else the base sprite.
    const Sprite& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    static void reflect(Reflector& r);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng

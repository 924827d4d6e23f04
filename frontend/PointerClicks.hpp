// HUD buttons under the mouse: the button the pointer went down on (the topmost canvas's,
// through Canvas::buttonAt) is held, and clicked when the pointer comes up over it again,
// as a touch screen's buttons behave. Runs between frames, as a scenario's "press" does.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"

namespace eng {
class Scene;
class Button;
}  // namespace eng

namespace frontend {

class PointerClicks {
public:
    // Pixels from the bottom-left corner, as the runtime's screen has them.
    void down(eng::Scene& scene, glm::vec2 pixel);
    // Clicks the held button if the pointer is still over it; returns whether it did.
    bool up(glm::vec2 pixel);
    void cancel() { held_ = nullptr; }
    // The held button, drawn pressed; nullptr when none (or it went away).
    const eng::Button* held() const;

private:
    eng::Ref<eng::Button> held_;
};

}  // namespace frontend

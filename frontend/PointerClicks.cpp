// Mouse clicks on HUD buttons (see the header).
#include "frontend/PointerClicks.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"

namespace frontend {

void PointerClicks::down(eng::Scene& scene, glm::vec2 pixel) {
    held_ = nullptr;
    // The topmost canvas is the last one in scene order.
    const auto canvases = scene.componentsOfType<eng::Canvas>();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->isActiveAndEnabled()) continue;
        if (eng::Button* b = (*it)->buttonAt(pixel)) {
            held_ = b;
            return;
        }
    }
}

const eng::Button* PointerClicks::held() const { return held_.get(); }

bool PointerClicks::up(glm::vec2 pixel) {
    eng::Button* b = held_.get();
    held_ = nullptr;
    if (!b) return false;
    const eng::Canvas* canvas = b->canvas();
    return canvas && canvas->buttonAt(pixel) == b && b->click();
}

}  // namespace frontend

// The ad card (see the header).
#include "frontend/ui/AdCard.hpp"

#include "frontend/ui/Hud.hpp"

namespace frontend {

void showAdCard(Hud& hud, const AdCardText& card) {
    hud.showCard("Advertisement",
                 {card.network + " network: " + card.format + (card.test ? " (test ad)" : ""), card.unit,
                  "click to visit; the cross closes it"},
                 true);
}

AdCardClick adCardClickAt(glm::vec2 pixel, glm::ivec2 window) {
    return pixel.x > window.x * 0.9f && pixel.y > window.y * 0.9f ? AdCardClick::Close : AdCardClick::Visit;
}

}  // namespace frontend

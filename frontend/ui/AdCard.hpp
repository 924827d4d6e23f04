// A full-screen ad as the desktop shows it: a card over the game naming the network, the
// format and the unit, closed by a click in its top-right corner and visited by any other.
// The front end knows no ad network: the platform's shown ad arrives as this plain text.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace frontend {

class Hud;

struct AdCardText {
    std::string network;
    std::string format;
    std::string unit;
    bool test = false;  // served as a test ad
};

void showAdCard(Hud& hud, const AdCardText& card);

enum class AdCardClick { Visit, Close };
// `pixel` from the bottom-left corner of a window of `window` pixels: its top-right tenth closes.
AdCardClick adCardClickAt(glm::vec2 pixel, glm::ivec2 window);

}  // namespace frontend

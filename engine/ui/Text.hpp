// A text widget: the string, its font size and colour.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Widget.hpp"

namespace eng {

class Text : public Widget {
public:
    static constexpr const char* TypeName = "Text";
    std::string text;
    int fontSize = 14;
    glm::vec4 color{0.196f, 0.196f, 0.196f, 1.0f};

    Text() { size = {160.0f, 30.0f}; }
    static void reflect(Reflector& r);
};

}  // namespace eng

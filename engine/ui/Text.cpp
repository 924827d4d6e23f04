// Text's reflected properties.
#include "engine/ui/Text.hpp"

#include "engine/scene/Reflector.hpp"

namespace eng {

// Registers the string, font size and colour as plain fields, along with the widget's size.
void Text::reflect(Reflector& r) {
    r.field("text", &Text::text);
    reflectSize(r);
    r.field("fontSize", &Text::fontSize);
    r.field("color", &Text::color);
}

}  // namespace eng

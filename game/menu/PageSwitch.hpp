// A menu button's page change where the menu controller has no handler of its own (the main
// page's way into the showroom): hides the objects in `hide`, then shows those in `show`, so
// an object in both ends up shown. Plays `clickSound` first when the scene wires one, as the
// controller's own buttons do. No state; nothing happens when it starts or per frame.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class AudioSource;
class Reflector;
}  // namespace eng

namespace game {

class PageSwitch : public eng::Script {
public:
    static constexpr const char* TypeName = "PageSwitch";

    std::vector<eng::Ref<eng::SceneObject>> show;
    std::vector<eng::Ref<eng::SceneObject>> hide;
    eng::Ref<eng::AudioSource> clickSound;  // optional

    // The button handler.
    void Switch();

    static void reflect(eng::Reflector& r);
};

}  // namespace game

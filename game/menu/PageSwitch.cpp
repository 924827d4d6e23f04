// The menu's plain page change (see the header).
#include "game/menu/PageSwitch.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void PageSwitch::Switch() {
    // Only the sound may be left unset; the entries of both lists are used without a check.
    if (clickSound) clickSound->play();
    for (const auto& o : hide) o->setActive(false);
    for (const auto& o : show) o->setActive(true);
}

// Registers the lists, the sound and the handler under their member names.
void PageSwitch::reflect(eng::Reflector& r) {
    r.field("show", &PageSwitch::show);
    r.field("hide", &PageSwitch::hide);
    r.field("clickSound", &PageSwitch::clickSound);
    r.op("Switch", &PageSwitch::Switch);
}

}  // namespace game

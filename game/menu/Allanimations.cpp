// The menu's entrance animation (see the header). All requests go out together; their
// delays stagger them.
#include "game/menu/Allanimations.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/menu/MenuMoves.hpp"

namespace game {

// Every request is queued in this one call, which then returns, so nothing here waits for a slide
// to finish. The widgets and anchors are the references that reflect() declares. The scene check
// comes first, so under any index but 0 not even tween() is called.
void Allanimations::Start() {
    if (scene().index() != MenuScene) return;
    eng::Tween& t = tween();
    // The list runs widget, anchor, widget, anchor. All six have the same type, so the compiler
    // would accept a swapped pair.
    menu::slideInTitleAndColumns(t, {Title, Titleloc, Rightbtns, Rightbtnsloc, Leftbtns, Leftbtnsloc});
    menu::pulse(t, Play, 0.9f);
    menu::slideTo(t, Progressbar, Progressbarloc, 1.0f, 0.6f);
    menu::slideTo(t, Bottompanel, Bottompanelloc, 1.0f, 0.6f);
    menu::slideTo(t, arrows, arrowsloc, 2.0f, 1.3f);
    menu::slideTo(t, Bottompanellevel, Bottompanellevelloc, 1.0f, 0.6f);
    // The settings box has no anchor of its own: it rests where the exit box does.
    menu::slideTo(t, Setting, exitloc, 1.0f, 0.6f);
    // Shares `exitloc` with the settings box above, so moving that anchor in the scene moves the
    // resting place of both.
    menu::slideTo(t, exit, exitloc, 1.0f, 0.6f);
}

void Allanimations::reflect(eng::Reflector& r) {
    using A = Allanimations;
    // All fields are required because Start() passes them on without a null check.
    r.field("Play", &A::Play, {.required = true});
    r.field("Rightbtns", &A::Rightbtns, {.required = true});
    r.field("Leftbtns", &A::Leftbtns, {.required = true});
    r.field("Title", &A::Title, {.required = true});
    r.field("Rightbtnsloc", &A::Rightbtnsloc, {.required = true});
    r.field("Titleloc", &A::Titleloc, {.required = true});
    r.field("Leftbtnsloc", &A::Leftbtnsloc, {.required = true});
    r.field("Bottompanel", &A::Bottompanel, {.required = true});
    r.field("Progressbar", &A::Progressbar, {.required = true});
    r.field("arrows", &A::arrows, {.required = true});
    r.field("Bottompanelloc", &A::Bottompanelloc, {.required = true});
    r.field("Progressbarloc", &A::Progressbarloc, {.required = true});
    r.field("arrowsloc", &A::arrowsloc, {.required = true});
    r.field("Bottompanellevel", &A::Bottompanellevel, {.required = true});
    r.field("Bottompanellevelloc", &A::Bottompanellevelloc, {.required = true});
    r.field("Setting", &A::Setting, {.required = true});
    r.field("exit", &A::exit, {.required = true});
    r.field("exitloc", &A::exitloc, {.required = true});
}

}  // namespace game

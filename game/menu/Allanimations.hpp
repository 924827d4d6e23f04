// The main menu's entrance: slides the menu's widgets from their starting places to their
// anchors and sets the play button pulsing, once, when the script starts. It acts only in
// the main-menu scene (index 0); in any other scene it does nothing. No state.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace game {

class Allanimations : public eng::Script {
public:
    static constexpr const char* TypeName = "Allanimations";
    static constexpr int MenuScene = 0;

    eng::Ref<eng::SceneObject> Play;
    eng::Ref<eng::SceneObject> Rightbtns;
    eng::Ref<eng::SceneObject> Leftbtns;
    eng::Ref<eng::SceneObject> Title;
    eng::Ref<eng::SceneObject> Rightbtnsloc;
    eng::Ref<eng::SceneObject> Titleloc;
    eng::Ref<eng::SceneObject> Leftbtnsloc;
    eng::Ref<eng::SceneObject> Bottompanel;
    eng::Ref<eng::SceneObject> Progressbar;
    eng::Ref<eng::SceneObject> arrows;
    eng::Ref<eng::SceneObject> Bottompanelloc;
    eng::Ref<eng::SceneObject> Progressbarloc;
    eng::Ref<eng::SceneObject> arrowsloc;
    eng::Ref<eng::SceneObject> Bottompanellevel;
    eng::Ref<eng::SceneObject> Bottompanellevelloc;
    eng::Ref<eng::SceneObject> Setting;
    eng::Ref<eng::SceneObject> exit;
    eng::Ref<eng::SceneObject> exitloc;

    void Start() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game

// The player's second view: a HUD button (and its key) switches from the level's camera to a
// camera the driven machine carries (`GameController.Presentvahicle`), and back.
//
// The level scripts own the cameras; this choice only ever yields to them. While the second
// view shows, every frame checks what the level has on: when a level script shows or hides a
// camera, or hands the player another machine, the second view hides at once and the level's
// camera is the view again. A machine without a second view ignores the button.
//
// The second view is a child named `ViewName` anywhere below the machine, hidden in the scene,
// whose camera draws after every level camera and clears the window, so it alone is seen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Button;
class Camera;
}  // namespace eng

namespace game {

class ViewSwitch : public eng::Script {
public:
    static constexpr const char* TypeName = "ViewSwitch";

    // --- fields -------------------------------------------------------------------------
    eng::Ref<eng::Button> ViewButton;  // the HUD's button, which the key clicks
    eng::KeyCode Key = eng::KeyCode::None;
    std::string ViewName = "SecondView";

    void Update() override;
    void LateUpdate() override;

    // The button's operation: to the second view, or back to the level's camera.
    void Toggle();

    // The second view shown now, or nullptr (for tests and the HUD).
    eng::SceneObject* shownView() const { return view_.get(); }

    static void reflect(eng::Reflector& r);

private:
    // The world cameras the level has on: enabled perspective cameras on shown objects, in
    // scene order, the second view's own left out.
    std::vector<const eng::Camera*> levelCameras();
    void yield();

    eng::Ref<eng::SceneObject> view_;     // the shown second view
    eng::Ref<eng::SceneObject> machine_;  // whose view it is
    std::vector<const eng::Camera*> levelCameras_;  // what the level had on when it showed
};

}  // namespace game

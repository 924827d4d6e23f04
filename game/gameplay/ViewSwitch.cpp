// The player's second view and its yielding to the level scripts' cameras.
#include "game/gameplay/ViewSwitch.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/ui/Button.hpp"
#include "game/gameplay/GameController.hpp"

namespace game {

namespace {

eng::SceneObject* drivenMachine() {
    GameController* gc = GameController::_instance.get();
    return gc ? gc->Presentvahicle.get() : nullptr;
}

// The first object named `name` below `root` (depth first), hidden ones too.
eng::SceneObject* below(const eng::SceneObject& root, const std::string& name) {
    for (eng::SceneObject* c : root.transform().children()) {
        if (c->name() == name) return c;
        if (eng::SceneObject* found = below(*c, name)) return found;
    }
    return nullptr;
}

}  // namespace

void ViewSwitch::Update() {
    // The key is the button: it acts only while the button could be clicked (in play).
    if (ViewButton && input().getKeyDown(Key)) ViewButton->click();
}

void ViewSwitch::LateUpdate() {
    // After the level scripts' frame: any switch of theirs wins over the player's choice.
    if (!view_) return;
    if (drivenMachine() != machine_.get() || !view_->activeInHierarchy() || levelCameras() != levelCameras_) yield();
}

void ViewSwitch::Toggle() {
    if (view_) {
        yield();
        return;
    }
    eng::SceneObject* machine = drivenMachine();
    if (!machine || !machine->activeInHierarchy()) return;
    eng::SceneObject* view = below(*machine, ViewName);
    if (!view) return;
    levelCameras_ = levelCameras();
    machine_ = machine;
    view_ = view;
    view->setActive(true);
}

void ViewSwitch::yield() {
    if (view_) view_->setActive(false);
    view_ = {};
    machine_ = {};
    levelCameras_.clear();
}

std::vector<const eng::Camera*> ViewSwitch::levelCameras() {
    std::vector<const eng::Camera*> out;
    for (eng::Camera* cam : scene().componentsOfType<eng::Camera>()) {
        // Orthographic ones are the minimap's and the joysticks': the control sets switch
        // those, not the view.
        if (cam->orthographic || !cam->isActiveAndEnabled()) continue;
        if (view_ && eng::Scene::inSubtree(cam->object(), *view_)) continue;
        out.push_back(cam);
    }
    return out;
}

void ViewSwitch::reflect(eng::Reflector& r) {
    r.field("ViewButton", &ViewSwitch::ViewButton);
    r.field("Key", &ViewSwitch::Key);
    r.field("ViewName", &ViewSwitch::ViewName);
    r.op("Toggle", &ViewSwitch::Toggle);
}

}  // namespace game

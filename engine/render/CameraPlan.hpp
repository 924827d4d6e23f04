// Which cameras draw this frame, where and in what order: the front end draws from this plan
// and the headless runner reports it, so both agree on what the player sees.
//  - Enabled cameras on shown objects draw by depth (ties in scene order).
//  - A camera named by a `camera` field of a component on another object (the minimap's map
//    camera) draws only into that object's screen rectangle, and nothing while that object is
//    hidden.
//  - An orthographic camera with shown meshes below its object (the touch joysticks' HUD camera)
//    is an overlay: it draws only those meshes, over what is there, and never clears colour.
//  - Whatever draws before a full-window world camera that clears with "sky" or "color" would
//    be painted over, so it is left out.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

class Camera;
class Scene;
class SceneObject;

struct CameraPass {
    Camera* camera = nullptr;
    // The object whose screen rectangle it draws into; nullptr: the whole window.
    const SceneObject* shownIn = nullptr;
    bool overlay = false;

    bool fullWindow() const { return shownIn == nullptr; }
    // A view of the world over the whole window (not a minimap's rectangle, not an overlay).
    bool mainView() const { return fullWindow() && !overlay; }
};

class CameraPlan {
public:
    std::vector<CameraPass> passes;  // drawing order

    // The full-window world cameras in drawing order, and the last of them: the one the player
    // sees (nullptr when none draws).
    std::vector<const Camera*> mainViews() const;
    const Camera* mainCamera() const;

    // Who draws a mesh on this object: the index in `passes` of the overlay it sits under,
    // kWorld for the world cameras, kNotDrawn when its overlay camera is left out this frame.
    static constexpr int kWorld = -1;
    static constexpr int kNotDrawn = -2;
    int meshOwner(const SceneObject& o) const;

private:
    friend CameraPlan planCameras(Scene& scene);
    // Overlay camera objects -> their index in `passes`, or kNotDrawn.
    std::unordered_map<const SceneObject*, int> overlays_;
};

CameraPlan planCameras(Scene& scene);

}  // namespace eng

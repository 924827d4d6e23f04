// How much of the screen an object takes in the player's view, for tests of framing: the boxes
// of the shown mesh renderers on the object and below it (those the world cameras draw), seen
// through the frame's main camera with the same matrices the front end draws with.
#pragma once

namespace eng {

class CameraPlan;
class SceneObject;

struct ObjectInView {
    // The share of the screen (0 … 1) inside the one rectangle that bounds the projected boxes,
    // clipped to the screen; 0 when they are hidden, behind the camera or beyond its far plane.
    float coverage = 0.0f;
    // Some part of some box lies inside the camera's frustum.
    bool visible = false;
};

// `aspect`: the screen's width over its height. Nothing is in view when no main camera draws.
ObjectInView measureInView(const CameraPlan& plan, const SceneObject& object, float aspect);

}  // namespace eng

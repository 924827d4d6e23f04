// The touch-controls layer: turns this frame's touches into presses of the canvas controls.
// A touch that begins on a canvas receiver (Canvas::receiverAt, searched from the topmost
// canvas down: canvases are drawn in scene order, so the last one is on top) takes the
// finger for the canvas side of the capture registry and presses every enabled control on
// that object: a Button shows pressed and is clicked when the finger lifts (phase "ended")
// with the receiver under it still that button's object; a KeyButton holds its key and an
// AxisButton its axis value until the finger lifts or is cancelled; an AxisSlider follows
// the finger. A finger a joystick zone holds is never pressed onto a control.
// Runs in the runtime's step 4, right after VirtualInput::beginFrame, so this frame's
// Update() already sees the keys and axes the controls hold. The headless runner and the
// desktop game share it: both only feed VirtualInput.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

class AxisSlider;
class Scene;
class VirtualInput;

class TouchLayer {
public:
    // Runtime, step 4 of each frame with a scene. Clicks run after every touch was routed,
    // in touch order; their handlers are guarded like any button handler.
    void route(Scene& scene, VirtualInput& input);

    // Every attached AxisSlider of this runtime, in attach order: the layer reads the few
    // there are each frame instead of scanning the scene's components.
    void addSlider(AxisSlider& s) { sliders_.push_back(&s); }
    void forgetSlider(const AxisSlider& s) { std::erase(sliders_, &s); }
    const std::vector<AxisSlider*>& sliders() const { return sliders_; }

private:
    struct Press {
        int fingerId = 0;
        Ref<SceneObject> receiver;
    };
    void begin(Scene& scene, VirtualInput& input, int fingerId, glm::vec2 pixels);
    void letGo(const Press& press, VirtualInput& input);

    std::vector<Press> presses_;  // in press order
    std::vector<AxisSlider*> sliders_;
};

}  // namespace eng

// Base of the on-screen touch controls: tracks one finger inside a touch zone that is placed
// from a screen corner, margins and the orthographic HUD camera the control hangs under, and
// holds the control's two axis values. Subclasses draw the control and turn the finger's
// position into axis values (TweakControl). A captured finger is held for the zone side of
// the input's capture registry, so it presses no canvas control, and a finger a canvas
// control holds is never captured.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/render/Camera.hpp"
#include "engine/core/Signal.hpp"

namespace game {

class TouchControlBase : public eng::Script {
public:
    static constexpr const char* TypeName = "TouchControlBase";

    // Screen corner the control is placed from: bit flags 1 left, 2 right, 4 top, 8 bottom.
    enum class Anchors { LeftTop = 5, LeftBottom = 9, RightTop = 6, RightBottom = 10 };

    // Raised after each drag step with (x, y, 0), on capture and on reset; only the control
    // raises them. Not reflected: subscriptions are made in code, and held as connections.
    eng::Sink<glm::vec3, TouchControlBase&> ControllerMovedEvent() { return controllerMoved_; }
    eng::Sink<TouchControlBase&> FingerTouchedEvent() { return fingerTouched_; }
    eng::Sink<TouchControlBase&> FingerLiftedEvent() { return fingerLifted_; }

    eng::Ref<eng::SceneObject> TransformCache;  // the control's own object, taken when enabled
    eng::Ref<eng::Camera> ParentCamera;         // the parent's orthographic camera, taken when enabled
    glm::vec4 CalculatedTouchZone{0.0f};        // camera world x/y: x min, y min, width, height
    glm::vec2 CurrentAxisValues{0.0f};
    int CurrentFingerId = 0;
    bool IsCurrentlyTweaking = false;
    Anchors Anchor = Anchors::LeftBottom;
    std::string AxisNameX = "Horizontal";
    std::string AxisNameY = "Vertical";
    glm::vec2 TouchZoneSize{6.0f, 6.0f};
    glm::vec2 Margins{3.0f, 3.0f};

    // --- virtual operations, in slot order ------------------------------------------------
    // The x axis under AxisNameX, the y axis under AxisNameY; any other name (or a missing
    // axis name) throws "Input Axis <name> is not setup".
    virtual float GetAxis(std::string_view name);
    virtual void Disable();
    virtual void Enable();
    // The enable hook: each time the object becomes active (tracking state is kept).
    void OnEnable() override;
    virtual std::optional<eng::Touch> GetTouchByFingerId(int fingerId);
    virtual void OnControllerMoved(glm::vec2 axes);
    virtual void OnFingerTouched();
    virtual void OnFingerLifted();
    virtual void ResetControlState();
    virtual bool TweakIfNeeded();
    virtual bool IsTouchCaptured(eng::Touch& captured);
    virtual void TweakControl(glm::vec2 screenPosition) {}

    // --- non-virtual --------------------------------------------------------------------
    glm::vec3 InitializePosition();
    bool IsTouchInZone(glm::vec2 screenPosition);

    // The HUD camera's world point under a screen position (pixels, y up), at depth 0.
    glm::vec3 ScreenToWorld(glm::vec2 screenPosition) const;

    static void reflect(eng::Reflector& r);

private:
    eng::Signal<glm::vec3, TouchControlBase&> controllerMoved_;
    eng::Signal<TouchControlBase&> fingerTouched_;
    eng::Signal<TouchControlBase&> fingerLifted_;

    // Takes TransformCache and ParentCamera; a parent without an orthographic camera is an error.
    void takeCameraAndTransform();
};

}  // namespace game

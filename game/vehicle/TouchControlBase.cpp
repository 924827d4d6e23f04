// Finger tracking, zone placement and axis look-up shared by the touch controls.
#include "game/vehicle/TouchControlBase.hpp"

#include <stdexcept>

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

namespace {
// Anchors is a scoped enum, so it needs the cast before the bit test. LeftTop is 5 = 1 + 4 and
// passes for both kLeft and kTop, while RightBottom is 10 = 2 + 8 and passes for neither.
bool hasFlag(TouchControlBase::Anchors a, int flag) { return (static_cast<int>(a) & flag) != 0; }
constexpr int kLeft = 1;
constexpr int kTop = 4;
}  // namespace

// Both axis names must be set before either can be read: with AxisNameY empty, even AxisNameX
// throws. If the two names are equal, x wins.
float TouchControlBase::GetAxis(std::string_view name) {
    if (!AxisNameX.empty() && !AxisNameY.empty()) {
        if (name == AxisNameX) return CurrentAxisValues.x;
        if (name == AxisNameY) return CurrentAxisValues.y;
    }
    throw std::runtime_error("Input Axis " + std::string(name) + " is not setup");
}

void TouchControlBase::Disable() {
    CurrentAxisValues = {0.0f, 0.0f};
    object().setActive(false);
    setEnabled(false);
}

void TouchControlBase::Enable() {
    object().setActive(true);
    setEnabled(true);
}

void TouchControlBase::takeCameraAndTransform() {
    TransformCache = object().ref();
    eng::SceneObject* parent = transform().parent();
    eng::Camera* camera = parent ? parent->getComponent<eng::Camera>() : nullptr;
    // Stored before the checks, so a perspective camera stays in ParentCamera even though the
    // function then throws.
    ParentCamera = camera;
    if (camera && camera->orthographic) return;
    const std::string need = "'" + object().path() + "' needs an orthographic camera on its parent, ";
    if (!parent) throw std::runtime_error(need + "and has no parent");
    throw std::runtime_error(need + "'" + parent->path() + (camera ? "' is perspective" : "' has none"));
}

void TouchControlBase::OnEnable() {
    // Must come first: InitializePosition dereferences both references taken here, and a throw
    // leaves the control unmoved.
    takeCameraAndTransform();
    // The zone is laid out before the control moves to its anchored place.
    const glm::vec3 local = InitializePosition();
    TransformCache->transform().setLocalPosition(local);
}

// Size is used as the distance from the view's centre to its top edge, and size times aspect as
// that to its side. With size 5, aspect 1.6, margins (3, 3) and LeftBottom, w is 8 and the result
// is (3 - 8, 3 - 5) = (-5, -2). The caller applies that as a local position, whereas the zone is
// stored in world coordinates.
glm::vec3 TouchControlBase::InitializePosition() {
    const float h = ParentCamera->size;
    const float w = h * ParentCamera->aspect();
    const float x = hasFlag(Anchor, kLeft) ? Margins.x - w : w - Margins.x;
    const float y = hasFlag(Anchor, kTop) ? h - Margins.y : Margins.y - h;
    const glm::vec3 p = TransformCache->transform().position();
    CalculatedTouchZone = {p.x - TouchZoneSize.x / 2.0f, p.y - TouchZoneSize.y / 2.0f, TouchZoneSize.x, TouchZoneSize.y};
    return {x, y, 0.0f};
}

glm::vec3 TouchControlBase::ScreenToWorld(glm::vec2 p) const {
    return ParentCamera->screenToWorldPoint({p.x, p.y, 0.0f});
}

bool TouchControlBase::IsTouchInZone(glm::vec2 screenPosition) {
    const glm::vec3 w = ScreenToWorld(screenPosition);
    const glm::vec4& z = CalculatedTouchZone;
    // Half-open on both axes: a zone from -3 with width 6 includes -3 but not 3.
    return z.x <= w.x && w.x < z.x + z.z && z.y <= w.y && w.y < z.y + z.w;
}

std::optional<eng::Touch> TouchControlBase::GetTouchByFingerId(int fingerId) {
    for (const eng::Touch& t : input().touches())
        if (t.fingerId == fingerId) return t;
    return std::nullopt;
}

void TouchControlBase::OnControllerMoved(glm::vec2 axes) { controllerMoved_.emit({axes.x, axes.y, 0.0f}, *this); }

void TouchControlBase::OnFingerTouched() { fingerTouched_.emit(*this); }

void TouchControlBase::OnFingerLifted() { fingerLifted_.emit(*this); }

void TouchControlBase::ResetControlState() {
    // Released only while tracking, because CurrentFingerId keeps its old value after a finger has
    // gone.
    if (IsCurrentlyTweaking) input().captures().release(CurrentFingerId, eng::TouchOwner::Zone);
    IsCurrentlyTweaking = false;
    CurrentAxisValues = {0.0f, 0.0f};
    // Raised last, so handlers already see zero axes and no tracked finger.
    OnFingerLifted();
}

// True means a finger was followed this frame, and TouchJoystick::Update then stops. On the frame
// of letting go it returns false, so the joystick can capture another finger at once.
bool TouchControlBase::TweakIfNeeded() {
    if (!IsCurrentlyTweaking) return false;
    const std::optional<eng::Touch> touch = GetTouchByFingerId(CurrentFingerId);
    // A cancelled touch is still followed; only "ended" or vanishing lets go.
    if (!touch || touch->phase == eng::TouchPhase::Ended) {
        ResetControlState();
        return false;
    }
    TweakControl(touch->position);
    return true;
}

bool TouchControlBase::IsTouchCaptured(eng::Touch& captured) {
    eng::VirtualInput& in = input();
    for (const eng::Touch& t : in.touches()) {
        // Only a touch that begins inside the zone counts; a finger sliding in later is ignored.
        // The zone test precedes the capture, so outside fingers are never claimed.
        if (t.phase != eng::TouchPhase::Began || !IsTouchInZone(t.position)) continue;
        // A finger pressing a canvas control is not the joystick's.
        if (!in.captures().capture(t.fingerId, eng::TouchOwner::Zone)) continue;
        // Tracking state is set before OnFingerTouched, so its handlers can read the new finger
        // id.
        IsCurrentlyTweaking = true;
        CurrentFingerId = t.fingerId;
        OnFingerTouched();
        captured = t;
        return true;
    }
    return false;
}

// TouchJoystick::reflect calls this before adding its own fields, so a change here affects the
// joystick too.
void TouchControlBase::reflect(eng::Reflector& r) {
    r.field("TransformCache", &TouchControlBase::TransformCache);
    r.field("ParentCamera", &TouchControlBase::ParentCamera);
    r.field("CalculatedTouchZone", &TouchControlBase::CalculatedTouchZone);
    r.field("CurrentAxisValues", &TouchControlBase::CurrentAxisValues);
    r.field("CurrentFingerId", &TouchControlBase::CurrentFingerId);
    r.field("IsCurrentlyTweaking", &TouchControlBase::IsCurrentlyTweaking);
    r.enumField("Anchor", &TouchControlBase::Anchor,
                {{"LeftTop", Anchors::LeftTop},
                 {"LeftBottom", Anchors::LeftBottom},
                 {"RightTop", Anchors::RightTop},
                 {"RightBottom", Anchors::RightBottom}});
    r.field("AxisNameX", &TouchControlBase::AxisNameX);
    r.field("AxisNameY", &TouchControlBase::AxisNameY);
    r.field("TouchZoneSize", &TouchControlBase::TouchZoneSize);
    r.field("Margins", &TouchControlBase::Margins);
    r.op("Disable", &TouchControlBase::Disable);
    r.op("Enable", &TouchControlBase::Enable);
}

}  // namespace game

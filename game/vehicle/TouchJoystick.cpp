// The joystick's frame: publish, follow the tracked finger, or capture a new one.
#include "game/vehicle/TouchJoystick.hpp"

#include <stdexcept>

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

namespace {
eng::SceneObject& child(eng::SceneObject& parent, const char* name) {
    eng::SceneObject* c = parent.transform().find(name);
    if (!c) throw std::runtime_error("'" + parent.path() + "' has no child '" + name + "'");
    return *c;
}
}  // namespace

void TouchJoystick::OnEnable() {
    TouchControlBase::OnEnable();
    Stick = child(object(), "Stick");
    Base = child(object(), "Base");
    showGraphics(!IsHiddenIfNotTweaking);
}

void TouchJoystick::showGraphics(bool shown) {
    Base->setActive(shown);
    Stick->setActive(shown);
}

void TouchJoystick::publish() {
    eng::PrefsStore& store = prefs();
    if (store_ != &store || internedPair_ != Channels) {
        const bool primary = Channels == ChannelPair::Primary;
        horizontal_ = intern(store, primary ? keys::x : keys::x1);
        vertical_ = intern(store, primary ? keys::y : keys::y1);
        store_ = &store;
        internedPair_ = Channels;
    }
    // Last frame's axes: this frame's touches are read below.
    write(store, horizontal_, GetAxis("Horizontal"));
    write(store, vertical_, GetAxis("Vertical"));
}

void TouchJoystick::Update() {
    publish();
    if (TweakIfNeeded()) return;
    eng::Touch touch;
    if (IsTouchCaptured(touch)) {
        // A finger takes over from the pad; the capture frame's axes are (0, 0) as always.
        if (padDriving_) CurrentAxisValues = {0.0f, 0.0f};
        padDriving_ = false;
        PlaceJoystickBaseUnderTheFinger(touch);
        return;
    }
    followPad();
}

// --- game controller ------------------------------------------------------------------------
// The stick's deflection is the knob's offset in drag radii (full deflection a finger on the
// rim), and the axes are that offset, as a finger holding the knob there would give;
// published like a finger's.
void TouchJoystick::followPad() {
    const eng::Gamepad& pad = input().gamepad();
    glm::vec2 stick{0.0f};
    if (pad.connected) stick = Channels == ChannelPair::Primary ? pad.leftStick : pad.rightStick;
    if (stick == glm::vec2(0.0f)) {
        if (!padDriving_) return;  // an idle pad leaves the joystick alone
        padDriving_ = false;
        CurrentAxisValues = {0.0f, 0.0f};
        Stick->transform().setLocalPosition(Base->transform().localPosition());
        if (IsHiddenIfNotTweaking) showGraphics(false);
        return;
    }
    if (!padDriving_ && IsHiddenIfNotTweaking) showGraphics(true);
    padDriving_ = true;
    const glm::vec2 d = stick * DragRadius;
    Stick->transform().setPosition(Base->transform().position() + glm::vec3(d, 0.0f));
    CurrentAxisValues = d;
    OnControllerMoved(d);
}

void TouchJoystick::TweakControl(glm::vec2 screenPosition) {
    const glm::vec3 w = ScreenToWorld(screenPosition);
    const glm::vec3 base = Base->transform().position();
    glm::vec3 d = w - base;
    if (glm::dot(d, d) > DragRadius * DragRadius) {
        d = glm::normalize(d);
        Stick->transform().setPosition(base + d * DragRadius);
    } else {
        Stick->transform().setPosition(w);
    }
    // Inside the radius the raw offset, outside it the unit direction.
    CurrentAxisValues = {d.x, d.y};
    OnControllerMoved({d.x, d.y});
}

void TouchJoystick::PlaceJoystickBaseUnderTheFinger(const eng::Touch& touch) {
    if (!SnapsToFinger) return;
    const glm::vec3 w = ScreenToWorld(touch.position);
    Base->transform().setPosition(w);
    Stick->transform().setPosition(w);
}

void TouchJoystick::ResetControlState() {
    TouchControlBase::ResetControlState();
    Base->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    Stick->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

void TouchJoystick::OnFingerTouched() {
    TouchControlBase::OnFingerTouched();
    if (IsHiddenIfNotTweaking) showGraphics(true);
}

void TouchJoystick::OnFingerLifted() {
    TouchControlBase::OnFingerLifted();
    if (IsHiddenIfNotTweaking) showGraphics(false);
}

void TouchJoystick::reflect(eng::Reflector& r) {
    TouchControlBase::reflect(r);
    r.field("DragRadius", &TouchJoystick::DragRadius);
    r.field("SnapsToFinger", &TouchJoystick::SnapsToFinger);
    r.field("IsHiddenIfNotTweaking", &TouchJoystick::IsHiddenIfNotTweaking);
    r.enumField("Channels", &TouchJoystick::Channels,
                {{"Primary", ChannelPair::Primary}, {"Secondary", ChannelPair::Secondary}});
    r.field("Stick", &TouchJoystick::Stick);
    r.field("Base", &TouchJoystick::Base);
}

}  // namespace game

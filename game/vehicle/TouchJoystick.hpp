// An on-screen joystick: a base and a stick that follows the finger within DragRadius. Each
// frame it publishes last frame's axes into its pair of axis channels in the store, which is
// all the arm parts ever see of it. While no finger holds it, a gamepad stick drives it the
// same way (the left stick the primary pair, the right stick the secondary).
#pragma once

#include "engine/store/PrefsStore.hpp"
#include "game/progress/PrefKeys.hpp"
#include "game/vehicle/TouchControlBase.hpp"

namespace game {

class TouchJoystick : public TouchControlBase {
public:
    static constexpr const char* TypeName = "TouchJoystick";

    // Which channel pair the joystick writes: "x"/"y" or "x1"/"y1".
    enum class ChannelPair { Primary, Secondary };

    float DragRadius = 1.5f;
    bool SnapsToFinger = true;
    bool IsHiddenIfNotTweaking = false;
    ChannelPair Channels = ChannelPair::Primary;
    eng::Ref<eng::SceneObject> Stick;  // child "Stick", found when enabled
    eng::Ref<eng::SceneObject> Base;   // child "Base", found when enabled

    void OnEnable() override;
    void Update() override;
    void OnFingerTouched() override;
    void OnFingerLifted() override;
    void ResetControlState() override;
    void TweakControl(glm::vec2 screenPosition) override;
    void PlaceJoystickBaseUnderTheFinger(const eng::Touch& touch);

    static void reflect(eng::Reflector& r);

private:
    void showGraphics(bool shown);
    void publish();
    // A game controller's stick (the left for the primary pair, the right for the secondary)
    // moves the knob and the axes while no finger holds the joystick.
    void followPad();

    const eng::PrefsStore* store_ = nullptr;
    ChannelPair internedPair_ = ChannelPair::Primary;
    InternedPref<float> horizontal_, vertical_;
    bool padDriving_ = false;
};

}  // namespace game

// Makes the Slider on its object an on-screen axis: a finger that presses the slider drags
// its value (along the bar's width, or its height when `vertical`), and the named axis reads
// the slider's value while held. When the finger lifts, a slider that springs back returns
// to `restValue`; one that does not stays where it was left and keeps driving the axis while
// it is shown (a lever). Axis controls of one axis add up as AxisButton says.
// Scene-file properties: enabled, axis (default "Vertical"), vertical (default false),
// springBack (default true), restValue (default 0).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Reflector;
class Slider;
class TouchLayer;

class AxisSlider : public Behaviour {
public:
    static constexpr const char* TypeName = "AxisSlider";
    std::string axis = "Vertical";
    bool vertical = false;
    bool springBack = true;
    float restValue = 0.0f;

    // The Slider on the same object; nullptr if there is none.
    Slider* slider() const;
    bool held() const { return held_; }

    // The touch layer: a finger at `canvasPoint` (its canvas's units) holds the slider.
    void drag(glm::vec2 canvasPoint);
    void letGo();
    // Whether it drives its axis this frame, and with what.
    bool driving() const;
    float axisValue() const;

    // A slider that is not there is a scene mistake: logged as an error of this component.
    void onAttached() override;
    void onDetaching() override;
    ~AxisSlider() override;

    static void reflect(Reflector& r);

private:
    bool held_ = false;
    TouchLayer* layer_ = nullptr;  // the one it joined while attached
};

}  // namespace eng

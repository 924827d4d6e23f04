// A slider widget: a value held within [min, max]. Changing a bound pulls the value back
// inside it at once, so a script never reads a value outside the bar.
#pragma once

#include "engine/ui/Widget.hpp"

namespace eng {

class Slider : public Widget {
public:
    static constexpr const char* TypeName = "Slider";

    Slider() { size = {160.0f, 20.0f}; }

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setValue(float v);
    void setMinValue(float v);
    void setMaxValue(float v);
    // Share of the way from min to max (0 when the range is empty).
    float normalizedValue() const;

    static void reflect(Reflector& r);

private:
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
};

}  // namespace eng

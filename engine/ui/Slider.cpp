// Slider clamping and reflected properties.
#include "engine/ui/Slider.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/Reflector.hpp"

namespace eng {

void Slider::setValue(float v) {
    // Below min wins over above max, so a range given upside down settles on min.
    if (!(v >= min_)) v = min_;
    else if (v > max_) v = max_;
    value_ = v;
}

void Slider::setMinValue(float v) {
    min_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    setValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::reflect(Reflector& r) {
    // Scene files list keys in any order; the loader reads them sorted (max, min, ..., value),
    // so the bounds are in place before the value is clamped against them.
    r.property("min", &Slider::minValue, &Slider::setMinValue);
    r.property("max", &Slider::maxValue, &Slider::setMaxValue);
    r.property("value", &Slider::value, &Slider::setValue);
    reflectSize(r);
}

}  // namespace eng

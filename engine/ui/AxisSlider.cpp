// The slider drag of an on-screen axis, and its reflected properties.
#include "engine/ui/AxisSlider.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneHost.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TouchLayer.hpp"

namespace eng {

// Turns a finger's position into the value of the Slider on the same object and offers that value
// as an axis reading. Attaching registers the component with the host's touch layer, which calls
// drag while a finger holds it and letGo once no finger does, then asks driving before it adds
// axisValue. The Slider is looked up on each call, so these methods cope with none being there.
Slider* AxisSlider::slider() const { return object().getComponent<Slider>(); }

void AxisSlider::onAttached() {
    layer_ = &host().touchLayer();
    layer_->addSlider(*this);
    if (!slider()) host().reportScriptError(*this, "needs a Slider on '" + object().path() + "'");
}

void AxisSlider::onDetaching() {
    if (layer_) layer_->forgetSlider(*this);
    layer_ = nullptr;
}

AxisSlider::~AxisSlider() {
    // Covers destruction without a prior detach; after onDetaching the pointer is null and this
    // does nothing.
    if (layer_) layer_->forgetSlider(*this);
}

void AxisSlider::drag(glm::vec2 canvasPoint) {
    held_ = true;
    Slider* s = slider();
    if (!s) return;
    const auto rect = s->canvasRect();
    if (!rect) return;
    const int i = vertical ? 1 : 0;
    const float length = std::abs(rect->size[i]);
    // Measured from the low edge: with centre 0 and length 160, a point at 40 gives (40 + 80) /
    // 160 = 0.75.
    const float share = length > 0.0f ? (canvasPoint[i] - (rect->centre[i] - length * 0.5f)) / length : 0.0f;
    s->setValue(s->minValue() + std::clamp(share, 0.0f, 1.0f) * (s->maxValue() - s->minValue()));
}

void AxisSlider::letGo() {
    held_ = false;
    if (Slider* s = slider(); s && springBack) s->setValue(restValue);
}

bool AxisSlider::driving() const {
    const Slider* s = slider();
    return s && isActiveAndEnabled() && s->isActiveAndEnabled() && (held_ || !springBack);
}

float AxisSlider::axisValue() const {
    const Slider* s = slider();
    return s ? s->value() : 0.0f;
}

void AxisSlider::reflect(Reflector& r) {
    r.field("axis", &AxisSlider::axis);
    r.field("vertical", &AxisSlider::vertical);
    r.field("springBack", &AxisSlider::springBack);
    r.field("restValue", &AxisSlider::restValue);
    r.property("held", &AxisSlider::held, nullptr);
}

}  // namespace eng

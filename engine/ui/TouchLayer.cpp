// Routing touches to the canvas controls, and the keys and axes they hold.
#include "engine/ui/TouchLayer.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/ui/AxisButton.hpp"
#include "engine/ui/AxisSlider.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/KeyButton.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TouchTarget.hpp"

namespace eng {

namespace {
// The shown, enabled canvases, topmost (last drawn) first.
std::vector<Canvas*> canvasesTopFirst(Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.componentsOfType<Canvas>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::reverse(out.begin(), out.end());
    return out;
}

// The first canvas from the top with a widget under the point decides; a plain widget
// there blocks the canvases below it, as it covers them on screen.
SceneObject* receiverAt(Scene& scene, glm::vec2 pixels) {
    for (Canvas* c : canvasesTopFirst(scene))
        if (c->raycast(pixels)) return c->receiverAt(pixels);
    return nullptr;
}

const Touch* touchOf(const VirtualInput& input, int fingerId) {
    for (const Touch& t : input.touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void dragSliders(SceneObject& receiver, glm::vec2 pixels) {
    for (AxisSlider* s : receiver.getComponents<AxisSlider>()) {
        if (!s->enabled()) continue;
        Slider* bar = s->slider();
        Canvas* canvas = bar ? bar->canvas() : nullptr;
        if (canvas) s->drag(canvas->screenToCanvas(pixels));
    }
}
}  // namespace

void TouchLayer::begin(Scene& scene, VirtualInput& input, int fingerId, glm::vec2 pixels) {
    SceneObject* receiver = receiverAt(scene, pixels);
    if (!receiver || !input.captures().capture(fingerId, TouchOwner::Canvas)) return;
    presses_.push_back(Press{fingerId, receiver->ref()});
    for (TouchTarget* w : receiver->getComponents<TouchTarget>()) {
        const auto* b = dynamic_cast<const Button*>(w);
        if (w->enabled() && (!b || b->interactable)) w->setPressed(true);
    }
    dragSliders(*receiver, pixels);
}

void TouchLayer::letGo(const Press& press, VirtualInput& input) {
    input.captures().release(press.fingerId, TouchOwner::Canvas);
    SceneObject* o = press.receiver.get();
    if (!o) return;
    // Another finger may still hold the same object.
    const bool stillHeld = std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) {
        return p.fingerId != press.fingerId && p.receiver.get() == o;
    });
    if (stillHeld) return;
    for (TouchTarget* w : o->getComponents<TouchTarget>()) w->setPressed(false);
    for (AxisSlider* s : o->getComponents<AxisSlider>()) s->letGo();
}

void TouchLayer::route(Scene& scene, VirtualInput& input) {
    std::vector<Ref<Button>> clicks;
    // Presses whose finger lifted, was cancelled, vanished or started a new touch.
    for (std::size_t i = 0; i < presses_.size();) {
        const Press p = presses_[i];
        const Touch* t = touchOf(input, p.fingerId);
        const bool lifted = t && t->phase == TouchPhase::Ended;
        const bool over = !t || lifted || t->phase == TouchPhase::Cancelled || input.captures().isFresh(p.fingerId);
        if (!over) {
            if (SceneObject* o = p.receiver.get()) dragSliders(*o, t->position);
            ++i;
            continue;
        }
        SceneObject* o = p.receiver.get();
        if (lifted && o && receiverAt(scene, t->position) == o)
            for (Button* b : o->getComponents<Button>())
                if (b->pressed()) clicks.emplace_back(b);
        presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
        letGo(p, input);
    }
    for (const Touch& t : input.touches())
        if (input.captures().isFresh(t.fingerId)) begin(scene, input, t.fingerId, t.position);

    // What the held controls drive this frame; a hidden or switched-off control holds nothing.
    std::set<KeyCode> keys;
    std::map<std::string, float, std::less<>> axes;
    for (const Press& p : presses_) {
        SceneObject* o = p.receiver.get();
        if (!o) continue;
        for (KeyButton* k : o->getComponents<KeyButton>())
            if (k->pressed() && k->isActiveAndEnabled() && k->key != KeyCode::None) keys.insert(k->key);
    }
    std::set<const Component*> counted;  // an object held by two fingers counts once
    for (const Press& p : presses_) {
        SceneObject* o = p.receiver.get();
        if (!o) continue;
        for (AxisButton* a : o->getComponents<AxisButton>())
            if (a->pressed() && a->isActiveAndEnabled() && counted.insert(a).second) axes[a->axis] += a->value;
    }
    for (AxisSlider* s : sliders_)
        if (&s->object().scene() == &scene && s->driving()) axes[s->axis] += s->axisValue();
    for (auto& [name, v] : axes) v = std::clamp(v, -1.0f, 1.0f);
    input.setControlKeys(std::move(keys));
    input.setControlAxes(std::move(axes));

    for (const Ref<Button>& b : clicks)
        if (Button* button = b.get()) button->click();
}

}  // namespace eng

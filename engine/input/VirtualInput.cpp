#include "engine/input/VirtualInput.hpp"

namespace eng {

float VirtualInput::getAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void VirtualInput::pressKey(KeyCode key) {
    pendingDown_.insert(key);
    pendingUp_.erase(key);
}
void VirtualInput::releaseKey(KeyCode key) {
    pendingUp_.insert(key);
    pendingDown_.erase(key);
}
void VirtualInput::setAxis(std::string_view name, float value) { pendingAxes_[std::string(name)] = value; }
void VirtualInput::setTouches(std::vector<Touch> touches) {
    pendingTouches_ = std::move(touches);
    touchesChanged_ = true;
}

void VirtualInput::beginFrame() {
    down_.clear();
    up_.clear();
    for (KeyCode k : pendingDown_)
        if (held_.insert(k).second) down_.insert(k);
    for (KeyCode k : pendingUp_)
        if (held_.erase(k)) up_.insert(k);
    pendingDown_.clear();
    pendingUp_.clear();
    for (auto& [n, v] : pendingAxes_) axes_[n] = v;
    pendingAxes_.clear();
    if (touchesChanged_) {
        touches_ = pendingTouches_;
        touchesChanged_ = false;
    }
}

}  // namespace eng

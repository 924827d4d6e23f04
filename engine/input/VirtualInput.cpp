// Keys, axes and touches: the feeder side queues, beginFrame publishes.
#include "engine/input/VirtualInput.hpp"

#include <algorithm>
#include <stdexcept>

namespace eng {

// Seeds the standard axes, so getAxis() returns 0 for them instead of throwing before a feeder has
// written anything.
VirtualInput::VirtualInput() {
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) axes_[name] = 0.0f;
}

float VirtualInput::getAxis(std::string_view name) const {
    // A control's value replaces the whole sum, this frame's delta included, and is found even if
    // no feeder has set that axis.
    if (auto c = controlAxes_.find(name); c != controlAxes_.end()) return c->second;
    auto it = axes_.find(name);
    if (it == axes_.end()) throw std::invalid_argument("Input Axis " + std::string(name) + " is not setup");
    auto d = frameDeltas_.find(name);
    // With a held value of 0.5 and two queued deltas of 0.25, the axis reads 1.0 for one frame and
    // then 0.5 again.
    return it->second + (d == frameDeltas_.end() ? 0.0f : d->second);
}

const Touch& VirtualInput::getTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(touchCount()) + " touches)");
    return touches_[static_cast<std::size_t>(index)];
}

std::vector<std::string> VirtualInput::axisNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : axes_) names.push_back(name);
    return names;
}

glm::vec2 VirtualInput::padStick(int stick) const {
    return stick == 0 ? pad_.leftStick : stick == 1 ? pad_.rightStick : glm::vec2(0.0f);
}

// --- feeders ---------------------------------------------------------------------------
void VirtualInput::pressKey(KeyCode key) { pendingKeys_.emplace_back(key, true); }
void VirtualInput::releaseKey(KeyCode key) { pendingKeys_.emplace_back(key, false); }
void VirtualInput::releaseAllKeys() {
    // Includes keys whose press is still queued; otherwise they would go down later and stay held.
    std::set<KeyCode> keys = keyboard_;
    for (const auto& [k, press] : pendingKeys_)
        if (press) keys.insert(k);
    for (KeyCode k : keys) pendingKeys_.emplace_back(k, false);
}

void VirtualInput::setAxis(std::string_view name, float value) { pendingAxes_[std::string(name)] = value; }
void VirtualInput::addAxisDelta(std::string_view name, float delta) { pendingDeltas_[std::string(name)] += delta; }

void VirtualInput::setPadStick(int stick, glm::vec2 value) {
    if (stick != 0 && stick != 1) return;
    (stick == 0 ? pendingPad_.leftStick : pendingPad_.rightStick) = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
    pendingPad_.connected = true;
}

// Changing style drops the live fingers at once, so they leave the list without an "ended" frame.
void VirtualInput::setTouches(std::vector<Touch> touches) {
    pendingTouches_ = std::move(touches);
    scriptedPending_ = true;
    fingersMode_ = false;
    fingers_.clear();
}

void VirtualInput::useFingers() {
    if (fingersMode_) return;
    fingersMode_ = true;
    // Discards a scripted list not yet published. One already published stays visible until the
    // next beginFrame() rebuilds touches_.
    scriptedPending_ = false;
    pendingTouches_.clear();
}

// Skips fingers that are lifting, so a new down on the same id starts its own entry instead of
// reviving the old one. The pointer is good until fingers_ next changes.
VirtualInput::Finger* VirtualInput::liveFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.lifting && !f.finished) return &f;
    return nullptr;
}

void VirtualInput::fingerDown(int fingerId, glm::vec2 position) {
    useFingers();
    if (Finger* f = liveFinger(fingerId)) {  // a repeated down is a move
        f->moved = f->moved || f->position != position;
        f->position = position;
        return;
    }
    fingers_.push_back(Finger{fingerId, position});
}

void VirtualInput::fingerMove(int fingerId, glm::vec2 position) {
    Finger* f = fingersMode_ ? liveFinger(fingerId) : nullptr;
    if (!f) return;
    // Accumulates over the events of a frame, so a finger that moves away and back still counts as
    // moved.
    f->moved = f->moved || f->position != position;
    f->position = position;
}

void VirtualInput::fingerUp(int fingerId, glm::vec2 position) {
    Finger* f = fingersMode_ ? liveFinger(fingerId) : nullptr;
    if (!f) return;
    f->position = position;
    // The entry stays in fingers_, because its last phase has yet to be shown.
    f->lifting = true;
}

void VirtualInput::fingerCancel(int fingerId) {
    Finger* f = fingersMode_ ? liveFinger(fingerId) : nullptr;
    if (!f) return;
    f->lifting = true;
    f->cancelled = true;
}

// --- the frame -------------------------------------------------------------------------
void VirtualInput::beginFrame() {
    // Keys: apply queued changes in order, one change per key per frame; the rest wait.
    heldBefore_ = held_;
    std::vector<std::pair<KeyCode, bool>> later;
    std::set<KeyCode> waiting, changed;
    for (const auto& [key, press] : pendingKeys_) {
        // For a press, release and press of one key in the same queue, the first press applies
        // now, the release next frame and the second press in the frame after.
        if (waiting.count(key) || changed.count(key)) {
            later.emplace_back(key, press);
            waiting.insert(key);
            continue;
        }
        // insert and erase tell whether keyboard_ really changed, so a repeated press is dropped
        // without using up the key's one change.
        if (press ? keyboard_.insert(key).second : keyboard_.erase(key) > 0) changed.insert(key);
    }
    pendingKeys_ = std::move(later);
    // The controls' keys and axes are the layer's to set again this frame.
    controlKeys_.clear();
    controlAxes_.clear();
    combineKeys();

    for (auto& [n, v] : pendingAxes_) axes_[n] = v;
    pendingAxes_.clear();
    frameDeltas_ = std::move(pendingDeltas_);
    // A moved-from map has unspecified contents, so it is emptied before new deltas are added.
    pendingDeltas_.clear();
    // Registers an axis known just from deltas with a held value of 0, so getAxis() still finds it
    // in later frames.
    for (const auto& [n, v] : frameDeltas_) axes_.try_emplace(n, 0.0f);

    pad_ = pendingPad_;

    // When neither branch applies, a scripted list shown earlier stays as it is, phases included.
    if (scriptedPending_) {
        touches_ = std::move(pendingTouches_);
        pendingTouches_.clear();
        scriptedPending_ = false;
    } else if (fingersMode_) {
        buildTouchesFromFingers();
    }
    // Must follow the touch update, since it compares the new list with the last one to free
    // fingers and find fresh touches.
    captures_.beginFrame(touches_);
}

// Works from heldBefore_ each time, so it can run again within a frame. A key that a control holds
// in two frames running looks released after beginFrame(), until setControlKeys() adds it back and
// recomputes down_ and up_.
void VirtualInput::combineKeys() {
    held_ = keyboard_;
    held_.insert(controlKeys_.begin(), controlKeys_.end());
    down_.clear();
    up_.clear();
    for (KeyCode k : held_)
        if (!heldBefore_.count(k)) down_.insert(k);
    for (KeyCode k : heldBefore_)
        if (!held_.count(k)) up_.insert(k);
}

void VirtualInput::setControlKeys(std::set<KeyCode> keys) {
    controlKeys_ = std::move(keys);
    combineKeys();
}

void VirtualInput::setControlAxes(std::map<std::string, float, std::less<>> axes) { controlAxes_ = std::move(axes); }

void VirtualInput::buildTouchesFromFingers() {
    // Removing fingers whose last phase has been shown also frees their ids for fingers waiting
    // below.
    std::erase_if(fingers_, [](const Finger& f) { return f.finished; });
    touches_.clear();
    for (Finger& f : fingers_) {
        // An id lifted and put down again between two frames: the new finger waits until
        // the old one's last frame has been shown, so one frame never lists an id twice.
        const bool idTaken = std::any_of(touches_.begin(), touches_.end(),
                                         [&](const Touch& t) { return t.fingerId == f.id; });
        if (idTaken) continue;
        TouchPhase phase;
        // Tested before lifting, so a tap that fits between two frames shows Began now and Ended
        // in the next.
        if (!f.shown) {
            phase = TouchPhase::Began;
            f.shown = true;
        } else if (f.lifting) {
            phase = f.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
            f.finished = true;
        } else {
            phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        // Cleared after a Began too, so movement before the first showing does not turn up as
        // Moved a frame later.
        f.moved = false;
        touches_.push_back(Touch{f.id, f.position, phase});
    }
}

}  // namespace eng

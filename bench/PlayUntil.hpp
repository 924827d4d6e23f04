// Shared by the desktop benches: playing a runtime, undrawn, to the point a bench measures.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Button.hpp"

namespace bench {

// Plays undrawn frames until the button at `path` shows, presses it, then plays one more second.
inline void playUntilPressed(eng::Runtime& runtime, const std::string& path) {
    constexpr int kMaxFrames = 60 * 60;
    for (int i = 0; i < kMaxFrames; ++i) {
        runtime.frame(1.0f / 60.0f);
        eng::SceneObject* o = runtime.scene().resolvePath(path);
        eng::Button* button = o && o->activeInHierarchy() ? o->getComponent<eng::Button>() : nullptr;
        if (button && button->click()) {
            for (int j = 0; j < 60; ++j) runtime.frame(1.0f / 60.0f);
            return;
        }
    }
    throw std::runtime_error("the button " + path + " did not show in a minute of play");
}

}  // namespace bench

// A bare runtime for the ad network tests: no scene, only the frame loop that delivers the
// networks' events, stepped in whole frames of real time.
#pragma once

#include <memory>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace test {

struct AdTestRuntime {
    eng::TypeRegistry types;
    std::unique_ptr<eng::Runtime> runtime = std::make_unique<eng::Runtime>(types);

    double now() const { return runtime->time().realtimeSinceStartup(); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runtime->frame(dt);
    }
    // Frames until `seconds` of real time have passed.
    void run(double seconds, float dt = 1.0f / 60.0f) {
        const double end = now() + seconds - 1e-9;
        while (now() < end) runtime->frame(dt);
    }
};

}  // namespace test

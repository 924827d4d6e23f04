// A runtime around one inline scene of tractor or truck parts, with the keys, channels and
// frames the tests drive it with, and a capture of the log for script errors.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "VehicleFixture.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "support/SceneAccess.hpp"

namespace tractortest {

using nlohmann::json;

// part and scene assemble the json of an inline scene, and load turns it into a Runtime that the
// other helpers of TractorTest drive and read by object path. load has to come before any helper
// that goes through rt, which is null until then. The two comparisons at the end return an
// assertion result, so a failed EXPECT_TRUE prints the found and the wanted vector.
inline json part(const std::string& name, const json& rotation = {0, 0, 0}, const json& position = {0, 0, 0}) {
    return json{{"name", name}, {"rotation", rotation}, {"position", position}};
}

inline json scene(json objects) { return json{{"format", 1}, {"objects", std::move(objects)}}; }

class TractorTest : public ::testing::Test {
protected:
    // A second call builds the new runtime completely before the assignment destroys the old one,
    // so references from tr or comp are invalid afterwards.
    void load(const json& objects) { rt = vehicletest::runtimeWith(scene(objects)); }
    void frame(float dt = 0.1f) { rt->frame(dt); }
    void press(eng::KeyCode k) { rt->input().pressKey(k); }
    void release(eng::KeyCode k) { rt->input().releaseKey(k); }
    void channels(float x, float y, float x1 = 0.0f, float y1 = 0.0f) { vehicletest::setChannels(rt->prefs(), x, y, x1, y1); }
    eng::Transform& tr(const std::string& path) { return test::objectAt(*rt, path).transform(); }
    glm::vec3 euler(const std::string& path) { return tr(path).localEulerAngles(); }
    template <class T>
    T& comp(const std::string& path) {
        return test::componentAt<T>(*rt, path);
    }
    float pitch(const std::string& path) { return comp<eng::AudioSource>(path).pitch(); }
    int scriptErrors() const {
        int n = 0;
        // The comparison adds 0 or 1, so a line that mentions ScriptError twice still counts once.
        for (const auto& line : log.lines()) n += line.find("ScriptError") != std::string::npos;
        return n;
    }

    // Declared before rt and therefore destroyed after it: the capture is still there while the
    // runtime is torn down.
    eng::LogCapture log;
    std::unique_ptr<eng::Runtime> rt;
};

// Angles compared on the circle, so 359.9999 and 0 agree.
inline ::testing::AssertionResult anglesNear(const glm::vec3& got, const glm::vec3& want, float tol = 2e-3f) {
    for (int i = 0; i < 3; ++i) {
        // fmod drops whole turns and the next line takes the shorter way round: 359.9999 against 0
        // gives 359.9999, then 0.0001, which is within the tolerance.
        const float d = std::fmod(std::fabs(got[i] - want[i]), 360.0f);
        if (std::fmin(d, 360.0f - d) > tol)
            return ::testing::AssertionFailure() << "euler (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                                 << ", " << want.y << ", " << want.z << ")";
    }
    return ::testing::AssertionSuccess();
}

// The tolerance bounds the length of the difference, not the single components.
inline ::testing::AssertionResult vecNear(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
    if (glm::length(got - want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
                                         << want.y << ", " << want.z << ")";
}

}  // namespace tractortest

// The on-screen joysticks of the gameplay scene are drawn where they take touches: each
// control set that holds joysticks, shown as a level shows it, puts the base and the knob in
// front of the joysticks' camera, inside its view, over the point the joystick's own zone test
// takes as its.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/PrefsStore.hpp"
#include "frontend/view/SceneDraw.hpp"
#include "game/vehicle/TouchJoystick.hpp"
#include "support/GameModule.hpp"
#include "support/SceneAccess.hpp"

namespace {

const eng::TypeRegistry& types() {
    static const eng::TypeRegistry r = test::gameTypes();
    return r;
}

// The objects below `root` (itself too) that carry a component of type T.
template <class T>
std::vector<T*> below(eng::SceneObject& root) {
    std::vector<T*> found;
    for (T* c : root.getComponents<T>()) found.push_back(c);
    for (int i = 0; i < root.transform().childCount(); ++i)
        for (T* c : below<T>(root.transform().child(i))) found.push_back(c);
    return found;
}

}  // namespace

TEST(TouchControlsDrawn, EveryShownJoystickIsDrawnOverItsOwnZone) {
    for (const glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
        eng::Runtime rt(types());
        rt.setPrefs(std::make_unique<eng::PrefsStore>());
        rt.screen().width = window.x;
        rt.screen().height = window.y;
        test::gameModule().stage(rt);  // the scenes and the catalogue, for their models
        rt.loadSceneNow(1);
        eng::SceneObject& controls = test::objectAt(rt, "/Controls");
        int checked = 0;
        for (int set = 0; set < controls.transform().childCount(); ++set) {
            eng::SceneObject& shown = controls.transform().child(set);
            const auto sticks = below<game::TouchJoystick>(shown);
            if (sticks.empty()) continue;
            // One control set at a time, as the levels show them.
            for (int i = 0; i < controls.transform().childCount(); ++i) controls.transform().child(i).setActive(i == set);
            rt.frame(1.0f / 60.0f);
            const frontend::SceneDraw draw = frontend::collectSceneDraw(rt.scene(), window);
            for (game::TouchJoystick* stick : sticks) {
                const std::string what = stick->object().path() + " at " + std::to_string(window.x) + "x" + std::to_string(window.y);
                const frontend::CameraView* cam = nullptr;
                for (const frontend::CameraView& c : draw.cameras)
                    if (c.camera == stick->ParentCamera.get()) cam = &c;
                ASSERT_NE(cam, nullptr) << what << ": its camera draws nothing";
                const glm::vec4 v = cam->viewport;
                const glm::mat4 toClip = cam->projection(v.z / v.w) * cam->view();
                for (eng::SceneObject* part : {stick->Base.get(), stick->Stick.get()}) {
                    const auto looks = below<eng::MeshRenderer>(*part);
                    ASSERT_FALSE(looks.empty()) << what << ": " << part->name() << " has no look";
                    for (eng::MeshRenderer* look : looks) {
                        const glm::vec3 at = look->object().transform().position();
                        bool batched = false;
                        for (const frontend::MeshBatch& b : cam->ownBatches)
                            for (const frontend::MeshInstance& m : b.instances) batched = batched || glm::vec3(m.model[3]) == at;
                        EXPECT_TRUE(batched) << what << ": " << look->object().path() << " is not among its camera's meshes";
                        const glm::vec4 clip = toClip * glm::vec4(at, 1.0f);
                        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
                        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(ndc), glm::vec3(1.0f))))
                            << what << ": " << look->object().path() << " lies outside its camera's view (" << ndc.x << ", " << ndc.y
                            << ", " << ndc.z << ")";
                        // The pixel it is drawn on, y up from the bottom as touches are.
                        const glm::vec2 pixel = glm::vec2(v.x, v.y) + (glm::vec2(ndc) + 1.0f) * 0.5f * glm::vec2(v.z, v.w);
                        EXPECT_TRUE(stick->IsTouchInZone(pixel)) << what << ": " << look->object().path() << " is drawn at ("
                                                                 << pixel.x << ", " << pixel.y << "), outside its zone";
                        ++checked;
                    }
                }
            }
        }
        EXPECT_GE(checked, 8) << "two control sets of two joysticks, a base and a knob each";
    }
}

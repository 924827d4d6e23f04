// Two runtimes alive at once in one process, stepped in turn: each finds only its own objects
// through its handles, runs only its own scripts and drives its axes only from its own
// sliders; a handle that outlives its runtime never finds an object of the next one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/ui/AxisSlider.hpp"
#include "engine/ui/TouchLayer.hpp"
#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {

const TypeRegistry& types() {
    static const TypeRegistry r = [] {
        TypeRegistry t;
        registerEngineTypes(t);
        t.add<test::Recorder>();
        return t;
    }();
    return r;
}

// The same objects in the same order, so both runtimes give them the same slots.
json sceneFor(const std::string& label) {
    return json::parse(R"({"format": 1, "objects": [
      {"name": "Probe", "components": [{"type": "Recorder", "label": ")" + label + R"("}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Throttle", "position": [500, -200, 0],
         "components": [{"type": "Slider", "min": -1, "max": 1, "size": [40, 200]}, {"type": "AxisSlider", "vertical": true}]}]}
    ]})");
}

std::unique_ptr<Runtime> runtimeOf(const std::string& label) {
    auto rt = std::make_unique<Runtime>(types());
    rt->screen() = {1280, 720};
    rt->scenes().addInline(0, label, sceneFor(label));
    rt->scenes().addInline(1, "empty", json{{"format", 1}, {"objects", json::array()}});
    rt->loadSceneNow(0);
    return rt;
}

SceneObject& at(Runtime& rt, const char* path) { return *rt.scene().resolvePath(path); }

// A finger pressed at a point three quarters up the throttle (canvas units from the centre).
void pressThrottle(Runtime& rt, TouchPhase phase) {
    rt.input().setTouches({{0, glm::vec2(500, -150) + glm::vec2(640, 360), phase}});
}

}  // namespace

TEST(TwoRuntimes, EachFindsOnlyItsOwnObjectsThoughTheirSlotsAreTheSame) {
    auto a = runtimeOf("a");
    auto b = runtimeOf("b");
    SceneObject& pa = at(*a, "/Probe");
    SceneObject& pb = at(*b, "/Probe");
    // The case that matters: equal index and generation, told apart only by the table.
    ASSERT_EQ(pa.handleIndex(), pb.handleIndex());
    ASSERT_EQ(pa.handleGeneration(), pb.handleGeneration());
    EXPECT_NE(pa.handleTable(), pb.handleTable());

    const Ref<SceneObject> ra = pa.ref();
    const Ref<SceneObject> rb = pb.ref();
    const Ref<test::Recorder> sa(pa.getComponent<test::Recorder>());
    EXPECT_EQ(ra.get(), &pa);
    EXPECT_EQ(rb.get(), &pb);
    EXPECT_FALSE(ra == rb);
    EXPECT_EQ(&sa->object(), &pa);

    // Stepped in turn, each runs its own scripts only (frames short of a fixed step).
    test::journal().clear();
    a->frame(0.005f);
    b->frame(0.005f);
    a->frame(0.005f);
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate", "b:Start", "b:Update",
                                                         "b:LateUpdate", "a:Update", "a:LateUpdate"}));

    // A removal in one leaves the other's handles alone, and a new object there takes the
    // freed slot without waking the old handle.
    a->scene().remove(pa);
    a->frame(1.0f / 60);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(sa);
    EXPECT_EQ(rb.get(), &pb);
    SceneObject& fresh = a->scene().createObject("Fresh");
    EXPECT_FALSE(ra);
    EXPECT_TRUE(fresh.ref());
    b->frame(1.0f / 60);
    EXPECT_EQ(rb.get(), &pb);
}

TEST(TwoRuntimes, AHandleThatOutlivesItsRuntimeFindsNothingInTheNext) {
    Ref<SceneObject> stale;
    std::uint32_t index = 0, generation = 0, table = 0;
    {
        auto a = runtimeOf("a");
        SceneObject& p = at(*a, "/Probe");
        stale = p.ref();
        index = p.handleIndex();
        generation = p.handleGeneration();
        table = p.handleTable();
        ASSERT_TRUE(stale);
    }
    EXPECT_FALSE(stale);
    // The next runtime is built the same way: its probe sits in the same slot with the same
    // generation, and its table may take the place the first one left.
    auto c = runtimeOf("c");
    SceneObject& p = at(*c, "/Probe");
    ASSERT_EQ(p.handleIndex(), index);
    ASSERT_EQ(p.handleGeneration(), generation);
    EXPECT_NE(p.handleTable(), table);
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(p.ref().get(), &p);
}

TEST(TwoRuntimes, EachTouchLayerHasOnlyItsOwnSliders) {
    auto a = runtimeOf("a");
    auto b = runtimeOf("b");
    auto* sliderA = at(*a, "/Canvas/Throttle").getComponent<AxisSlider>();
    auto* sliderB = at(*b, "/Canvas/Throttle").getComponent<AxisSlider>();
    EXPECT_EQ(a->touchLayer().sliders(), std::vector<AxisSlider*>{sliderA});
    EXPECT_EQ(b->touchLayer().sliders(), std::vector<AxisSlider*>{sliderB});

    // A finger on A's throttle drives A's axis; B's stays at rest, frame after frame.
    pressThrottle(*a, TouchPhase::Began);
    a->frame(1.0f / 60);
    b->frame(1.0f / 60);
    EXPECT_FLOAT_EQ(a->input().getAxis("Vertical"), 0.5f);
    EXPECT_FLOAT_EQ(b->input().getAxis("Vertical"), 0.0f);
    EXPECT_TRUE(sliderA->held());
    EXPECT_FALSE(sliderB->held());
    pressThrottle(*a, TouchPhase::Moved);
    a->frame(1.0f / 60);
    b->frame(1.0f / 60);
    EXPECT_FLOAT_EQ(a->input().getAxis("Vertical"), 0.5f);
    EXPECT_FLOAT_EQ(b->input().getAxis("Vertical"), 0.0f);

    // B's scene goes: its slider leaves B's list, A's stays and keeps driving.
    b->loadSceneNow(1);
    EXPECT_TRUE(b->touchLayer().sliders().empty());
    EXPECT_EQ(a->touchLayer().sliders(), std::vector<AxisSlider*>{sliderA});
    a->frame(1.0f / 60);
    EXPECT_FLOAT_EQ(a->input().getAxis("Vertical"), 0.5f);
}

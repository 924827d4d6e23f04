// Which cameras draw a frame and where: depth order, cameras shown in a widget's rectangle,
// overlays, and cameras that a later full-window camera paints over.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraPlan.hpp"
#include "support/MapFrame.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

// Built once, on the first call, and shared by the runtimes that plan() makes. MapFrame is added
// to the engine's own types so that a scene can hold a widget that shows a camera.
const eng::TypeRegistry& planTypes() {
    static const eng::TypeRegistry types = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        t.add<test::MapFrame>();
        return t;
    }();
    return types;
}

// The settings go on the Camera component and override its defaults here. "enabled" passed this
// way switches off the component alone; to switch off the whole object, set "active" on the
// returned json.
json camera(const std::string& name, json settings = json::object()) {
    json c = {{"type", "Camera"}};
    c.update(settings);
    return {{"name", name}, {"components", {c}}};
}

// `shows` is the scene path of the camera, such as "/MapCamera", not its bare name.
json frame(const std::string& name, const std::string& shows, bool active) {
    return {{"name", name}, {"active", active}, {"components", {{{"type", "MapFrame"}, {"camera", shows}}}}};
}

// A mesh to draw: placed under a camera it gives that camera something of its own, at the root it
// belongs to the world.
json knob(const std::string& name) { return {{"name", name}, {"components", {{{"type", "MeshRenderer"}, {"shape", "sphere"}}}}}; }

// The plan points at cameras inside the runtime's scene, so the two travel together. Moving a
// Planned moves only the owning pointer, which leaves the scene and those camera pointers where
// they were.
struct Planned {
    std::unique_ptr<eng::Runtime> rt;
    eng::CameraPlan plan;

    std::vector<std::string> passes() const {
        std::vector<std::string> out;
        for (const eng::CameraPass& p : plan.passes) out.push_back(p.camera->object().name());
        return out;
    }
    std::vector<std::string> mainViews() const {
        std::vector<std::string> out;
        for (const eng::Camera* c : plan.mainViews()) out.push_back(c->object().name());
        return out;
    }
    // Finds the first pass by object name, so names must be unique among a test's cameras. The
    // reference points into plan.passes and does not outlive a replan(). A missing name throws,
    // which fails the test.
    const eng::CameraPass& pass(const std::string& name) const {
        for (const eng::CameraPass& p : plan.passes)
            if (p.camera->object().name() == name) return p;
        throw std::runtime_error("no pass " + name);
    }
    eng::SceneObject& object(const std::string& path) const { return *rt->scene().resolvePath(path); }
    // The plan is a snapshot: a change to the scene shows in it only after this call.
    void replan() { plan = eng::planCameras(rt->scene()); }
};

Planned plan(json objects) {
    Planned p{std::make_unique<eng::Runtime>(planTypes()), {}};
    test::load(*p.rt, test::sceneOf(std::move(objects)));
    p.replan();
    return p;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(CameraPlan, DrawsByDepthWithTiesInSceneOrderAndSkipsWhatIsOff) {
    json hidden = camera("HiddenCam", {{"depth", -5}});
    hidden["active"] = false;
    // The two cameras that are off have the lowest depths, so either would lead the list if it
    // were let through. Late and Tie clear no colour, which keeps Early from being painted over.
    auto p = plan({camera("Late", {{"depth", 2}, {"clear", "depth"}}), camera("Early", {{"depth", -1}}),
                   camera("Off", {{"depth", -9}, {"enabled", false}}), hidden, camera("Tie", {{"depth", 2}, {"clear", "none"}})});
    EXPECT_EQ(p.passes(), (Names{"Early", "Late", "Tie"}));
    EXPECT_EQ(p.mainViews(), (Names{"Early", "Late", "Tie"}));
    EXPECT_EQ(p.plan.mainCamera(), p.pass("Tie").camera);
}

TEST(CameraPlan, ACameraShownInAWidgetDrawsOnlyThereAndNothingWhileTheWidgetIsHidden) {
    // MapCamera has the higher depth and the default sky clear, so as a full-window camera it
    // would remove Main from the plan. With its widget hidden it must not fall back to the whole
    // window.
    auto p = plan({camera("Main"), camera("MapCamera", {{"orthographic", true}, {"size", 60}, {"depth", 3}}),
                   frame("Map", "/MapCamera", false)});
    EXPECT_EQ(p.passes(), (Names{"Main"}));
    EXPECT_EQ(p.mainViews(), (Names{"Main"}));

    p.object("/Map").setActive(true);
    p.replan();
    EXPECT_EQ(p.passes(), (Names{"Main", "MapCamera"}));
    EXPECT_EQ(p.pass("MapCamera").shownIn, &p.object("/Map"));
    EXPECT_FALSE(p.pass("MapCamera").fullWindow());
    EXPECT_EQ(p.mainViews(), (Names{"Main"}));  // a rectangle is no main view, and covers nothing
    EXPECT_EQ(p.plan.mainCamera(), p.pass("Main").camera);
}

TEST(CameraPlan, AFullWindowCameraIsSkippedWhenALaterOneClearsWithSkyOrColour) {
    const std::pair<const char*, Names> cases[] = {
        {"sky", {"Later"}}, {"color", {"Later"}}, {"depth", {"Earlier", "Later"}}, {"none", {"Earlier", "Later"}}};
    for (const auto& [clear, drawn] : cases) {
        SCOPED_TRACE(clear);
        auto p = plan({camera("Earlier"), camera("Later", {{"depth", 1}, {"clear", clear}})});
        EXPECT_EQ(p.passes(), drawn);
        EXPECT_EQ(p.mainViews(), drawn);
    }
    // Everything before the last camera that paints the window over goes, a rectangle included.
    auto p = plan({camera("First"), camera("MapCamera", {{"depth", 1}}), frame("Map", "/MapCamera", true),
                   camera("Second", {{"depth", 2}}), camera("Third", {{"depth", 3}, {"clear", "depth"}})});
    // Second, at depth 2 with the default sky clear, is the last to paint the window over, so
    // First and MapCamera go, although the map's widget is active. Third clears only depth and
    // draws on top.
    EXPECT_EQ(p.passes(), (Names{"Second", "Third"}));
}

TEST(CameraPlan, AnOverlayDrawsOverTheWorldAndCoversNothing) {
    // Sticks keeps the default sky clear, yet Main survives beneath it because it is an overlay.
    // EmptyHud is not one, so it needs the depth clear to leave the earlier passes in place.
    json sticks = camera("Sticks", {{"orthographic", true}, {"depth", 2}});
    sticks["children"] = {knob("Knob")};
    json emptyHud = camera("EmptyHud", {{"orthographic", true}, {"depth", 4}, {"clear", "depth"}});
    auto p = plan({camera("Main"), knob("Rock"), sticks, emptyHud});
    EXPECT_EQ(p.passes(), (Names{"Main", "Sticks", "EmptyHud"}));
    EXPECT_TRUE(p.pass("Sticks").overlay);
    EXPECT_FALSE(p.pass("EmptyHud").overlay);  // orthographic, but nothing of its own: a view of the world
    EXPECT_EQ(p.mainViews(), (Names{"Main", "EmptyHud"}));
    // The owner is an index into the passes: Main is 0, Sticks 1, EmptyHud 2.
    EXPECT_EQ(p.plan.meshOwner(p.object("/Sticks/Knob")), 1);
    EXPECT_EQ(p.plan.meshOwner(p.object("/Rock")), eng::CameraPlan::kWorld);

    // Painted over by a later camera, the overlay's meshes are drawn by nobody, not by the world.
    auto q = plan({sticks, camera("Main", {{"depth", 5}})});
    EXPECT_EQ(q.passes(), (Names{"Main"}));
    EXPECT_EQ(q.plan.meshOwner(q.object("/Sticks/Knob")), eng::CameraPlan::kNotDrawn);
}

TEST(CameraPlan, ClearIsReadFromTheSceneAndAnUnknownModeIsAnError) {
    auto p = plan({camera("Main", {{"clear", "color"}})});
    EXPECT_EQ(p.pass("Main").camera->clear, eng::CameraClear::Color);
    // The temporary Planned lives until the comparison is done, so its camera can still be read.
    // The other tests rely on this default wherever they give no clear mode.
    EXPECT_EQ(plan({camera("Main")}).pass("Main").camera->clear, eng::CameraClear::Sky);

    const auto errors = test::loadErrors(test::sceneOf({camera("Main", {{"clear", "fog"}})}));
    ASSERT_EQ(errors.size(), 1u);
    // The message must name the object, the field and each accepted mode; its exact wording is
    // left open.
    for (const char* part : {"/Main", "clear", "sky", "color", "depth", "none"})
        EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in " << errors[0];
}

// What the mixer is handed of a scene, and a contact heard on its frame: a crate dropped on
// the ground, a script playing the shipped catalogue's crash once on the collision (as the
// level scripts do), mixed frame by frame into a WAV file: the crash starts within 50 ms of
// the start of the contact's frame, and not before it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/store/PrefsStore.hpp"
#include "frontend/view/ClipCatalog.hpp"
#include "frontend/view/SoundFrame.hpp"
#include "frontend/view/SoundMixer.hpp"
#include "frontend/view/WavWriter.hpp"
#include "support/ServiceFixture.hpp"
#include "support/SoundAnalysis.hpp"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Plays its source's clip once when it first hits something, and notes the frame.
struct CrashOnContact : eng::Script {
    // This is the string the second test's scene gives as a component "type", so the two must stay
    // the same.
    static constexpr const char* TypeName = "CrashOnContact";
    // Static, so the test can read it without finding the script's instance. It therefore outlives
    // any one runtime, and a test must set it back to -1 (no contact yet) before it builds its
    // scene.
    static inline std::int64_t contactFrame = -1;
    void OnCollisionEnter(eng::Collider&) override {
        // Only the first contact counts. A crate that bounces could enter a collision again, which
        // would move the noted frame and play the crash twice.
        if (contactFrame >= 0) return;
        contactFrame = time().frameCount();
        // The source is used without a null check, so an object carrying this script needs an
        // AudioSource too.
        eng::AudioSource* a = object().getComponent<eng::AudioSource>();
        a->playOneShot(a->clip);
    }
    static void reflect(eng::Reflector&) {}
};

eng::TypeRegistry& types() {
    // Built once, on the first call, and then shared by the runtimes of both tests.
    static eng::TypeRegistry t = [] {
        eng::TypeRegistry r;
        eng::registerEngineTypes(r);
        r.add<CrashOnContact>();
        return r;
    }();
    return t;
}

// Takes a JSON array of scene objects and returns a runtime with them loaded but no frame run yet.
std::unique_ptr<eng::Runtime> runtimeWith(const json& objects) {
    auto rt = std::make_unique<eng::Runtime>(types());
    test::load(*rt, test::sceneOf(objects));
    return rt;
}

}  // namespace

TEST(SoundFrame, GathersEachSourceWithItsWheelsAndTheFurthestStick) {
    auto rt = runtimeWith(json::array(
        {{{"name", "Truck"}, {"position", {3, 0, 4}},
          {"components", {{{"type", "AudioSource"}, {"clip", "truck_engine"}, {"loop", true}, {"pitch", 0.8}, {"volume", 0.5}}}},
          {"children", {{{"name", "WheelL"}, {"components", {{{"type", "WheelCollider"}, {"radius", 0.5}}}}},
                        {{"name", "WheelR"}, {"components", {{{"type", "WheelCollider"}, {"radius", 0.5}}}}},
                        {{"name", "Spare"}, {"active", false}, {"components", {{{"type", "WheelCollider"}}}}}}}},
         {{"name", "Quiet"}, {"components", {{{"type", "AudioSource"}, {"clip", "door"}, {"playOnAwake", false}}}}}}));
    rt->frame(1.0f / 60.0f);
    // Both driving wheels get the same negative torque, so the -300 expected below shows that the
    // sign is kept and the wheels are not summed, which would give -600.
    for (eng::WheelCollider* w : rt->scene().componentsOfType<eng::WheelCollider>()) w->motorTorque = -300.0f;
    rt->scene().resolvePath("/Quiet")->getComponent<eng::AudioSource>()->playOneShot(eng::AudioClip{"door"}, 0.5f);
    // Of the four stick keys only two are set. The deflection is the largest magnitude with its
    // sign dropped: 0.25 and -0.75 give 0.75.
    rt->prefs().setFloat("x", 0.25f);
    rt->prefs().setFloat("y1", -0.75f);

    frontend::SoundKeys keys;
    keys.sticks = {"x", "y", "x1", "y1"};
    const frontend::SoundFrame f = frontend::collectSoundFrame(&rt->scene(), {}, &rt->prefs(), keys);
    EXPECT_FLOAT_EQ(f.deflection, 0.75f);
    ASSERT_EQ(f.sources.size(), 2u);
    const frontend::SourceSound& truck = f.sources[0];
    EXPECT_EQ(truck.clip, "truck_engine");
    EXPECT_TRUE(truck.playing && truck.loop);
    EXPECT_FLOAT_EQ(truck.pitch, 0.8f);
    EXPECT_FLOAT_EQ(truck.volume, 0.5f);
    EXPECT_EQ(truck.position, glm::vec3(3, 0, 4));
    EXPECT_EQ(truck.wheels, 2) << "the hidden spare does not drive";
    EXPECT_FLOAT_EQ(truck.motorTorque, -300.0f);
    const frontend::SourceSound& quiet = f.sources[1];
    EXPECT_FALSE(quiet.playing);
    ASSERT_EQ(quiet.oneShots.size(), 1u);
    EXPECT_EQ(quiet.oneShots[0].clip, "door");
    EXPECT_FLOAT_EQ(quiet.oneShots[0].volume, 0.5f);
    // Gathering takes the one-shots: the next frame has none.
    EXPECT_TRUE(frontend::collectSoundFrame(&rt->scene(), {}, &rt->prefs(), keys).sources[1].oneShots.empty());
    // Without a scene or preferences the result is simply a frame with no sources.
    EXPECT_TRUE(frontend::collectSoundFrame(nullptr, {}, nullptr, keys).sources.empty());
}

TEST(SoundFrame, ACrashStartsWithin50msOfItsContactsFrame) {
    CrashOnContact::contactFrame = -1;
    // The ground's top is at y = 0 (centre -0.5, height 1) and the crate's underside starts at
    // 2.5, so at 9.81 m/s² the fall takes about 0.71 s, well inside the 1.5 s that are mixed.
    auto rt = runtimeWith(json::array(
        {{{"name", "Ground"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}},
         {{"name", "Crate"}, {"position", {0, 3, 6}},
          {"components", {{{"type", "RigidBody"}, {"mass", 100}}, {{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                          {{"type", "AudioSource"}, {"clip", "crash"}, {"playOnAwake", false}}, {{"type", "CrashOnContact"}}}}}}));
    frontend::SoundMixer mixer;
    const frontend::ContentCatalog cat = frontend::loadContentCatalog("content/assets.json", ".");
    ASSERT_TRUE(cat.findClip("crash"));
    // The mixer plays only clips it was given; without this the crash would be silent.
    mixer.addClip(*cat.findClip("crash"), frontend::makeClip(*cat.findClip("crash"), "."));

    // The process id keeps test runs going on side by side from writing to the same file.
    const fs::path file = fs::temp_directory_path() / ("crash-" + std::to_string(::getpid()) + ".wav");
    std::int64_t firstFrame = -1;
    {
        frontend::WavWriter wav(file);
        for (int i = 0; i < 90; ++i) {
            // The frame runs before its sounds are gathered, so a one-shot played in its collision
            // callback lands in this same frame's block.
            rt->frame(1.0f / 60.0f);
            if (firstFrame < 0) firstFrame = rt->time().frameCount();
            std::vector<std::int16_t> block;
            // 800 samples per channel are 1/60 s at 48 kHz, so the block of the n-th frame,
            // counted from 0, starts at n / 60 s in the file.
            mixer.mix(frontend::collectSoundFrame(&rt->scene(), {}, &rt->prefs(), {}), {}, 800, block);
            wav.append(block);
        }
    }
    ASSERT_GE(CrashOnContact::contactFrame, 0) << "the crate never landed";
    const auto mono = test::monoOf(test::readWav(file).samples);
    fs::remove(file);
    // Counted from the first mixed frame, which is the file's time zero: a contact 43 frames after
    // it gives 43 / 60 = 0.717 s, the start of that frame's block.
    const double contact = static_cast<double>(CrashOnContact::contactFrame - firstFrame) / 60.0;
    ASSERT_GT(contact, 0.3) << "a fall, not a start on the ground";
    const double onset = test::onsetSeconds(mono, 0.0, 0.02f);
    EXPECT_GE(onset, contact) << "heard before it happened";
    // 50 ms is three frames at 60 Hz.
    EXPECT_LE(onset - contact, 0.05) << "contact at " << contact << " s, heard at " << onset << " s";
    EXPECT_GT(test::rms(test::slice(mono, onset, onset + 0.3)), 0.05) << "a crash, not a tick";
}

// The shipped game as it sounds: its gameplay scene played frame by frame through the same
// gathering and mixer the desktop game uses, written to a WAV file at 60 frames a second and
// measured from that file. The dump truck's engine climbs from idle when the throttle goes
// down; the excavator's pump joins, louder, when an arm stick is pushed; nothing clips.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/store/PrefsStore.hpp"
#include "frontend/view/ClipCatalog.hpp"
#include "frontend/view/SoundFrame.hpp"
#include "frontend/view/SoundMixer.hpp"
#include "frontend/view/WavWriter.hpp"
#include "game/gameplay/GameController.hpp"
#include "platform/PlatformServices.hpp"
#include "support/GameModule.hpp"
#include "support/SceneAccess.hpp"
#include "support/SoundAnalysis.hpp"
#include "tests/game/menu/AdsTestGame.hpp"

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60.0f;

const eng::TypeRegistry& types() {
    static const eng::TypeRegistry r = test::gameTypes();
    return r;
}

const frontend::ContentCatalog& catalogue() {
    static const frontend::ContentCatalog c = frontend::loadContentCatalog(test::gameModule().catalogue, ".");
    return c;
}

// One level of the gameplay scene, in play, its sound mixed into a WAV file frame by frame
// with the ears at `ears` (an object path); the music switched off, so the machines are heard.
struct HeardLevel {
    std::unique_ptr<eng::Runtime> runtime = std::make_unique<eng::Runtime>(types());
    std::unique_ptr<platform::PlatformServices> services = std::make_unique<platform::PlatformServices>(
        *runtime, test::adTestSettings(), std::make_unique<platform::RecordingUrlLauncher>());
    frontend::SoundMixer mixer;
    frontend::SoundKeys keys{test::gameModule().sound.effects, test::gameModule().sound.music, test::gameModule().sound.sticks};
    fs::path file = fs::temp_directory_path() / ("shipped-sound-" + std::to_string(::getpid()) + ".wav");
    std::unique_ptr<frontend::WavWriter> wav = std::make_unique<frontend::WavWriter>(file);
    std::string ears;
    double heardSeconds = 0.0;

    HeardLevel(int level, std::string earsAt) : ears(std::move(earsAt)) {
        const char* root = std::getenv("CONSTRUCTSIM_ROOT");
        const fs::path projectRoot = root ? root : ".";
        runtime->scenes().setRoot(projectRoot);
        test::gameModule().stage(*runtime, projectRoot);
        runtime->prefs().setInt("LevelSelected", level);
        runtime->loadSceneNow(1);
        mixer.addCatalogue(catalogue(), ".");
        for (int i = 0; i < 20 * 60 && !test::objectAt(*runtime, "/HUD/Objective").activeInHierarchy(); ++i) runtime->frame(kDt);
        test::componentAt<game::GameController>(*runtime, "/GameController").StartGame();
    }
    ~HeardLevel() {
        services.reset();
        wav.reset();
        fs::remove(file);
    }
    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            runtime->frame(kDt);
            frontend::Listener l;
            l.position = test::objectAt(*runtime, ears).transform().position() + glm::vec3(0.0f, 2.0f, -4.0f);
            frontend::SoundSwitches switches;
            switches.music = false;
            std::vector<std::int16_t> block;
            mixer.mix(frontend::collectSoundFrame(&runtime->scene(), l, &runtime->prefs(), keys), switches, 800, block);
            wav->append(block);
            heardSeconds += 800.0 / 48000.0;
        }
    }
    test::Wav heard() {
        wav->close();
        return test::readWav(file);
    }
    eng::AudioSource& sourceOf(const std::string& clip) {
        for (eng::AudioSource* a : runtime->scene().componentsOfType<eng::AudioSource>())
            if (a->clip.name == clip && a->object().activeInHierarchy()) return *a;
        throw std::runtime_error("no shown source plays " + clip);
    }
};

}  // namespace

TEST(ShippedSound, TheDumpTrucksEngineClimbsFromIdleAtFullThrottle) {
    HeardLevel level(2, "/Levels/Level2/Truck");
    level.play(4.0);  // the truck stands: its engine falls to idle
    const float idlePitch = level.sourceOf("truck_engine").pitch();
    level.runtime->input().setAxis("Vertical", 1.0f);
    level.play(3.5);  // 3 s for the pitch ramp to settle, then the half second measured
    const float fullPitch = level.sourceOf("truck_engine").pitch();
    const test::Wav wav = level.heard();
    ASSERT_EQ(wav.rate, 48000);
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.bits, 16);
    ASSERT_EQ(wav.frames(), static_cast<std::size_t>(level.heardSeconds * 48000.0 + 0.5));
    const auto mono = test::monoOf(wav.samples);

    // Below 300 Hz, where the engine's fundamental is and a coin's chime on the way is not.
    const auto low = test::lowPassed(mono, 300.0);
    const double idle = test::fundamentalHz(test::slice(low, 3.0, 4.0), 15.0, 150.0);
    const double full = test::fundamentalHz(test::slice(low, 7.0, 7.5), 15.0, 150.0);
    // The catalogue fires the truck's diesel at 40 Hz a unit of pitch, and the scripts' pitch is
    // the playback rate: what is heard is that, to a few per cent.
    EXPECT_NEAR(idle, 40.0 * idlePitch, 40.0 * idlePitch * 0.04);
    EXPECT_NEAR(full, 40.0 * fullPitch, 40.0 * fullPitch * 0.04);
    EXPECT_GE(full, 1.5 * idle) << "idle " << idle << " Hz, full throttle " << full << " Hz";
    EXPECT_GT(test::rms(test::slice(mono, 7.0, 7.5)), test::rms(test::slice(mono, 3.0, 4.0)) * 1.2) << "louder under load";
    EXPECT_GT(test::rms(mono), 0.02) << "silent";
    EXPECT_LT(test::peakOf(wav.samples), 32767) << "clipped";
}

TEST(ShippedSound, TheDumpTruckBackingUpSoundsItsBeeper) {
    HeardLevel level(2, "/Levels/Level2/Truck");
    level.play(1.0);
    level.runtime->input().setAxis("Vertical", -1.0f);
    level.play(4.0);
    const auto mono = test::monoOf(level.heard().samples);
    // The beeper's 1.2 kHz against its neighbour a fifth below, before and while backing.
    const auto standing = test::slice(mono, 0.0, 1.0), backing = test::slice(mono, 3.0, 5.0);
    EXPECT_LT(test::toneLevel(standing, 1200.0), 2.0 * test::toneLevel(standing, 800.0));
    EXPECT_GT(test::toneLevel(backing, 1200.0), 5.0 * test::toneLevel(backing, 800.0));
}

TEST(ShippedSound, TheExcavatorsPumpIsLouderWithTheStickPushedThanAtRest) {
    HeardLevel level(1, "/Levels/Level1/Excavator");
    level.play(2.0);
    level.runtime->input().setPadStick(1, {0.0f, 1.0f});  // the right stick (boom) pushed all the way
    level.play(1.5);
    EXPECT_TRUE(level.sourceOf("excavator_hydraulics").playing());
    level.runtime->input().setPadStick(1, {0.0f, 0.0f});
    level.play(1.0);
    const test::Wav wav = level.heard();
    const auto mono = test::monoOf(wav.samples);
    const auto rest = test::slice(mono, 1.0, 2.0), pushed = test::slice(mono, 2.5, 3.5), after = test::slice(mono, 4.0, 4.5);
    EXPECT_GT(test::rms(pushed), 1.3 * test::rms(rest)) << "rest " << test::rms(rest) << ", pushed " << test::rms(pushed);
    EXPECT_GT(test::brightness(pushed), 1.2 * test::brightness(rest)) << "the whine is high against the diesel";
    EXPECT_LT(test::rms(after), test::rms(pushed)) << "let go, the pump falls quiet again";
    EXPECT_GT(test::rms(rest), 0.01) << "the excavator's engine runs";
    EXPECT_LT(test::peakOf(wav.samples), 32767) << "clipped";
}

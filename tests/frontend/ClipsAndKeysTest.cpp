// The catalogue's sounds and the desktop's keys and mouse.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "engine/input/VirtualInput.hpp"
#include "frontend/ClipCatalog.hpp"
#include "frontend/DesktopInput.hpp"

namespace fs = std::filesystem;

namespace {

fs::path writeCatalog(const std::string& text) {
    const fs::path p = fs::temp_directory_path() / ("clips-" + std::to_string(::getpid()) + ".json");
    std::ofstream(p) << text;
    return p;
}

}  // namespace

TEST(ClipCatalog, TheShippedCatalogueMakesEverySoundAtItsLength) {
    const auto cat = frontend::loadContentCatalog("content/assets.json");
    ASSERT_FALSE(cat.clips.empty());
    ASSERT_FALSE(cat.sprites.empty());
    for (const auto& spec : cat.clips) {
        const frontend::Pcm pcm = frontend::makeClip(spec, ".");
        // The length the headless runner times the clip by.
        EXPECT_NEAR(pcm.seconds(), spec.seconds, 0.01f) << spec.name;
        int loudest = 0;
        for (auto s : pcm.samples) loudest = std::max(loudest, std::abs(int{s}));
        EXPECT_GT(loudest, 1000) << spec.name << " is silent";
    }
    ASSERT_TRUE(cat.findClip("menu-music"));
    EXPECT_TRUE(cat.findClip("menu-music")->music);
    EXPECT_FALSE(cat.findClip("menu-click")->music);
}

TEST(ClipCatalog, AFileThatIsNotThereOrNotSoundSaysWhich) {
    const fs::path notSound = writeCatalog("{}");
    for (const std::string& file : {std::string("content/audio/gone.ogg"), notSound.string()}) {
        frontend::ClipSpec spec;
        spec.name = "Horn";
        spec.file = file;
        try {
            frontend::makeClip(spec, ".");
            ADD_FAILURE() << file << " decoded";
        } catch (const frontend::ClipCatalogError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'Horn'"), std::string::npos) << e.what();
        }
    }
    fs::remove(notSound);
    EXPECT_THROW(frontend::loadContentCatalog("content/nowhere.json"), frontend::ClipCatalogError);
}

TEST(DesktopInput, KeysKeepTheirCodesAndDriveTheAxes) {
    using eng::KeyCode;
    struct Case {
        int sdl;
        std::optional<KeyCode> key;
    } cases[] = {{SDLK_a, KeyCode::A},         {SDLK_z, KeyCode::Z},           {SDLK_5, KeyCode::Alpha5},
                 {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},   {SDLK_UP, KeyCode::Up},
                 {SDLK_F12, KeyCode::F12},       {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_CAPSLOCK, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(frontend::keyCodeFromSdl(c.sdl), c.key) << c.sdl;

    eng::VirtualInput input;
    frontend::DesktopInput desk;
    auto key = [&](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return desk.handle(e, input, {1280, 720}, {1280, 720});
    };
    key(SDL_KEYDOWN, SDLK_d);
    key(SDL_KEYDOWN, SDLK_UP);
    input.beginFrame();
    EXPECT_EQ(input.getAxis("Horizontal"), 1.0f);
    EXPECT_EQ(input.getAxis("Vertical"), 1.0f);
    EXPECT_TRUE(input.getKeyDown(KeyCode::D));
    key(SDL_KEYDOWN, SDLK_a);  // both ways at once cancel out
    key(SDL_KEYUP, SDLK_UP);
    input.beginFrame();
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
    EXPECT_EQ(key(SDL_KEYDOWN, SDLK_F11), frontend::WindowAction::ToggleFullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(desk.handle(quit, input, {1280, 720}, {1280, 720}), frontend::WindowAction::Quit);
}

TEST(DesktopInput, TheMouseIsFingerZeroInPixelsFromTheBottom) {
    eng::VirtualInput input;
    frontend::DesktopInput desk;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    // A high-density screen: the window is 640 x 360 points, drawn at 1280 x 720 pixels.
    desk.handle(down, input, {640, 360}, {1280, 720});
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(0).position, glm::vec2(200, 720 - 100));
    EXPECT_EQ(input.getTouch(0).phase, eng::TouchPhase::Began);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    desk.handle(up, input, {640, 360}, {1280, 720});
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, eng::TouchPhase::Ended);
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;  // only the left button touches
    desk.handle(right, input, {640, 360}, {1280, 720});
    input.beginFrame();
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

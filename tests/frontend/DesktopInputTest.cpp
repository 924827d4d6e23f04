// SDL events into VirtualInput, fed as synthetic SDL_Event structs: the mouse as finger 0,
// real fingers, keys and their shaped axes, the mouse axes, and game controllers plugged in
// and out through a fake controller source.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/input/VirtualInput.hpp"
#include "frontend/view/ControllerSource.hpp"
#include "frontend/sdl/DesktopInput.hpp"
#include "frontend/sdl/GamepadMapping.hpp"
#include "frontend/view/KeyboardMapping.hpp"

using eng::KeyCode;
using eng::TouchPhase;

namespace {

// Passed as both window and drawable size unless a test says otherwise, so one window point is one
// pixel. Fractional finger positions scale by it: 0.25 across is x = 320.
constexpr glm::ivec2 kWindow{1280, 720};

// Opens device index n as instance 100 + n; remembers what is open.
class FakeControllers : public frontend::ControllerSource {
public:
    // The offset of 100 keeps device indices and instance ids apart, so code that confuses the two
    // fails visibly: device 0 answers to 100, not 0. A device that fails to open leaves no entry
    // in `opened`.
    std::optional<int> open(int deviceIndex) override {
        if (deviceIndex == broken) return std::nullopt;
        opened.insert(100 + deviceIndex);
        return 100 + deviceIndex;
    }
    void close(int instanceId) override { opened.erase(instanceId); }
    std::set<int> opened;
    // Set to a device index to make that one fail to open. -1 matches none of the indices the
    // tests plug in.
    int broken = -1;
};

// Wires one DesktopInput to one VirtualInput and builds the SDL events a test needs. Members are
// destroyed in reverse order, so `desk` goes before `input`; a controller source handed to `desk`
// has to be declared before the Desk itself.
struct Desk {
    eng::VirtualInput input;
    frontend::DesktopInput desk;

    // Window and drawable sizes are separate so that a test can imitate a high-density screen. The
    // returned action matters for quit and fullscreen; the helpers below drop it.
    frontend::WindowAction send(const SDL_Event& e, glm::ivec2 window = kWindow, glm::ivec2 drawable = kWindow) {
        return desk.handle(e, input, window, drawable);
    }
    // Runs one game frame over the events sent since the last one. The desktop side goes first,
    // stepping its ramped axes by `dt`, and then the input opens the frame, so expectations belong
    // after this call.
    void frame(float dt = 0.1f) {
        desk.beforeFrame(input, dt);
        input.beginFrame();
    }
    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        send(e);
    }
    // Leaves the relative motion at zero, so a test of the mouse axes has to fill in its own
    // motion event with xrel and yrel.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // The members of SDL_Event share storage in a union, so just the one that matches the type
        // is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        send(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, so y = 0.75
    // is a quarter of the way up from the bottom.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    // `which` changes meaning with the type: a device index when a controller is added, but an
    // instance id for a removal, an axis or a button. Device 0 is therefore added as 0 and
    // addressed as 100 afterwards. `part` is the axis or button number.
    void pad(Uint32 type, int which, int part = 0, Sint16 value = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERDEVICEADDED || type == SDL_CONTROLLERDEVICEREMOVED) {
            e.cdevice.which = which;
        } else if (type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.which = which;
            e.caxis.axis = static_cast<Uint8>(part);
            e.caxis.value = value;
        } else {
            e.cbutton.which = which;
            e.cbutton.button = static_cast<Uint8>(part);
        }
        send(e);
    }
};

// Binds just two buttons, so the others can show that an unmapped button presses no key. The
// second argument is the source name that errors start with.
frontend::GamepadMapping mapping() {
    return frontend::parseGamepadMapping(nlohmann::json::parse(R"({"deadZone": 0.2, "buttons": {"a": "Return", "back": "Escape"}})"), "test");
}

// Reads the shipped file by a relative path, so the tests have to run from the directory that
// holds content/.
frontend::KeyboardMapping keyboard() { return frontend::loadKeyboardMapping("content/input/keyboard.json"); }

}  // namespace

TEST(DesktopInput, SdlKeysMapToTheGamesKeyCodes) {
    struct Case {
        int sdl;
        // Empty for a key that has no KeyCode, as Caps Lock shows.
        std::optional<KeyCode> key;
    } cases[] = {{SDLK_a, KeyCode::A},         {SDLK_z, KeyCode::Z},           {SDLK_5, KeyCode::Alpha5},
                 {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},   {SDLK_UP, KeyCode::Up},
                 {SDLK_F12, KeyCode::F12},       {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_KP_0, KeyCode::Keypad0},
                 {SDLK_KP_1, KeyCode::Keypad1},  {SDLK_KP_9, KeyCode::Keypad9},  {SDLK_CAPSLOCK, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(frontend::keyCodeFromSdl(c.sdl), c.key) << c.sdl;

    Desk d;
    d.key(SDL_KEYDOWN, SDLK_ESCAPE);  // the back key
    d.frame();
    EXPECT_TRUE(d.input.getKeyDown(KeyCode::Escape));
    d.key(SDL_KEYUP, SDLK_ESCAPE);
    d.frame();
    EXPECT_TRUE(d.input.getKeyUp(KeyCode::Escape));
    // Built by hand because `key` throws away the WindowAction checked here.
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    EXPECT_EQ(d.send(f11), frontend::WindowAction::ToggleFullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(d.send(quit), frontend::WindowAction::Quit);
}

// Sensitivity and gravity 3 per second: 0.1 s frames step the axis by 0.3.
TEST(DesktopInput, KeyAxesRampFallBackAndSnapOnReversal) {
    Desk d;
    d.key(SDL_KEYDOWN, SDLK_w);
    d.frame();
    EXPECT_NEAR(d.input.getAxis("Vertical"), 0.3f, 1e-5f);
    // Six frames in all would reach 1.8 without the cap. The cap gives exactly 1, so the check can
    // be exact.
    for (int i = 0; i < 5; ++i) d.frame();
    EXPECT_EQ(d.input.getAxis("Vertical"), 1.0f);  // held: capped at 1
    d.key(SDL_KEYUP, SDLK_w);
    d.frame();
    EXPECT_NEAR(d.input.getAxis("Vertical"), 0.7f, 1e-5f);  // released: gravity
    // W is already up but the axis still stands at 0.7. Gravity or a plain step would leave it at
    // 0.4; the snap sets it to 0 first, and the frame's step then takes it to -0.3.
    d.key(SDL_KEYDOWN, SDLK_DOWN);  // the other way: snaps through 0 at once
    d.frame();
    EXPECT_NEAR(d.input.getAxis("Vertical"), -0.3f, 1e-5f);

    d.key(SDL_KEYDOWN, SDLK_RIGHT);
    d.key(SDL_KEYDOWN, SDLK_a);  // both ways at once cancel out
    d.frame();
    EXPECT_EQ(d.input.getAxis("Horizontal"), 0.0f);
    // Right is still held, so letting go of A alone starts the ramp from 0.
    d.key(SDL_KEYUP, SDLK_a);
    d.frame();
    EXPECT_NEAR(d.input.getAxis("Horizontal"), 0.3f, 1e-5f);

    SDL_Event lost{};  // focus lost: every key lets go
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up event follows for Right, so the focus event itself has to release it; otherwise
    // the key would stay held in the game. The axis then falls from 0.3 to 0 in one frame.
    d.send(lost);
    d.frame();
    EXPECT_FALSE(d.input.getKey(KeyCode::Right));
    EXPECT_NEAR(d.input.getAxis("Horizontal"), 0.0f, 1e-5f);
}

TEST(DesktopInput, TheMouseIsFingerZeroAndFeedsTheMouseAxes) {
    Desk d;
    // A high-density screen: the window is 640 x 360 points, drawn at 1280 x 720 pixels.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    d.send(down, {640, 360}, {1280, 720});
    d.frame();
    ASSERT_EQ(d.input.touchCount(), 1);
    // Points are doubled to pixels and y is flipped to count from the bottom: (100, 50) becomes
    // (200, 100) from the top, which is (200, 620).
    EXPECT_EQ(d.input.getTouch(0), (eng::Touch{0, {200, 720 - 100}, TouchPhase::Began}));
    d.frame();
    EXPECT_EQ(d.input.getTouch(0).phase, TouchPhase::Stationary);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 40;
    move.motion.xrel = 10;
    move.motion.yrel = -10;
    d.send(move, {640, 360}, {1280, 720});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    d.send(wheel);
    d.frame();
    EXPECT_EQ(d.input.getTouch(0), (eng::Touch{0, {220, 720 - 80}, TouchPhase::Moved}));
    // Ten units of relative motion give 1.0, a factor of 0.1, and the doubled pixel density does
    // not enter into it. Two wheel notches give 0.2 by the same factor.
    EXPECT_NEAR(d.input.getAxis("Mouse X"), 1.0f, 1e-5f);
    EXPECT_NEAR(d.input.getAxis("Mouse Y"), 1.0f, 1e-5f);  // up the screen is positive
    EXPECT_NEAR(d.input.getAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    d.frame();  // deltas last one frame
    EXPECT_EQ(d.input.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(d.input.getAxis("Mouse ScrollWheel"), 0.0f);

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    d.send(up, {640, 360}, {1280, 720});
    d.frame();
    EXPECT_EQ(d.input.getTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame so that the game can see the release, and is gone
    // in the next.
    d.frame();
    EXPECT_EQ(d.input.touchCount(), 0);

    // Only the left button touches, and the mouse SDL makes from a finger is not another one.
    d.mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    SDL_Event fromTouch = down;
    // SDL marks mouse events it derives from touches with this id. The finger arrives through its
    // own finger events as well, so accepting both would count one finger twice.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    d.send(fromTouch);
    d.frame();
    EXPECT_EQ(d.input.touchCount(), 0);
}

TEST(DesktopInput, TwoFingersHoldTheirOwnIdsInPixelsFromTheBottom) {
    Desk d;
    d.finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);  // left joystick
    d.finger(SDL_FINGERDOWN, 42, 0.75f, 0.75f);    // right joystick
    d.frame();
    ASSERT_EQ(d.input.touchCount(), 2);
    // SDL's arbitrary finger ids become small ones counted from 1, as 0 belongs to the mouse. The
    // place is 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180.
    EXPECT_EQ(d.input.getTouch(0), (eng::Touch{1, {320, 180}, TouchPhase::Began}));
    EXPECT_EQ(d.input.getTouch(1), (eng::Touch{2, {960, 180}, TouchPhase::Began}));
    d.finger(SDL_FINGERMOTION, 42, 0.8f, 0.75f);
    d.frame();
    EXPECT_EQ(d.input.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(d.input.getTouch(1), (eng::Touch{2, {1024, 180}, TouchPhase::Moved}));

    d.finger(SDL_FINGERUP, 9001, 0.25f, 0.75f);
    d.frame();
    EXPECT_EQ(d.input.getTouch(0).phase, TouchPhase::Ended);
    // Finger 9001 gave back id 1 while finger 42 keeps id 2. The list stays in order of arrival,
    // not of id, so the new finger with id 1 comes second.
    d.finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);  // a new finger takes the lowest free id
    // The first frame drops the ended touch and begins the new one; the second turns the new one
    // stationary.
    d.frame();
    d.frame();
    ASSERT_EQ(d.input.touchCount(), 2);
    EXPECT_EQ(d.input.getTouch(0).fingerId, 2);
    EXPECT_EQ(d.input.getTouch(1), (eng::Touch{1, {640, 360}, TouchPhase::Stationary}));

    // Motion of a finger that never went down is nobody's.
    d.finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f);
    d.frame();
    EXPECT_EQ(d.input.touchCount(), 2);
}

TEST(DesktopInput, AControllersSticksTriggersAndButtons) {
    FakeControllers pads;  // outlives the input, which closes what is still open
    Desk d;
    // The source is passed as a plain pointer to a local and stays owned by the test.
    d.desk.useGamepads(mapping(), &pads);
    d.frame();
    EXPECT_FALSE(d.input.gamepad().connected);

    d.pad(SDL_CONTROLLERDEVICEADDED, 0);
    d.pad(SDL_CONTROLLERAXISMOTION, 100, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's stick y grows downwards and the game's upwards, so the lowest raw value reads as +1.
    d.pad(SDL_CONTROLLERAXISMOTION, 100, SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // pushed up
    d.pad(SDL_CONTROLLERAXISMOTION, 100, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    d.pad(SDL_CONTROLLERBUTTONDOWN, 100, SDL_CONTROLLER_BUTTON_A);
    d.pad(SDL_CONTROLLERBUTTONDOWN, 100, SDL_CONTROLLER_BUTTON_X);  // not mapped: no key
    d.frame();
    const eng::Gamepad& pad = d.input.gamepad();
    EXPECT_TRUE(pad.connected);
    EXPECT_NEAR(pad.leftStick.x, 1.0f, 1e-5f);
    EXPECT_NEAR(pad.rightStick.y, 1.0f, 1e-5f);
    // The right trigger drives this axis, and at full pull it reads 1 after a single frame, where
    // a key would have ramped to just 0.3.
    EXPECT_EQ(d.input.getAxis("Vertical"), 1.0f);
    EXPECT_TRUE(d.input.getKeyDown(KeyCode::Return));
    // Held buttons are listed under SDL's names whether or not they are mapped to a key.
    EXPECT_EQ(pad.buttons, (std::set<std::string>{"a", "x"}));

    // The dead zone: inside reads 0, beyond it the deflection is rescaled from 0.
    struct Case {
        // With a dead zone of 0.2, 6000 / 32767 is about 0.18 and reads 0. 16384 is about 0.5,
        // which rescales to (0.5 - 0.2) / 0.8 = 0.375. The tolerance covers the raw range not
        // halving exactly.
        Sint16 raw;
        float expected;
    } cases[] = {{6000, 0.0f}, {-6000, 0.0f}, {16384, 0.375f}, {-32768, -1.0f}};
    for (const Case& c : cases) {
        d.pad(SDL_CONTROLLERAXISMOTION, 100, SDL_CONTROLLER_AXIS_LEFTX, c.raw);
        d.frame();
        EXPECT_NEAR(d.input.gamepad().leftStick.x, c.expected, 1e-3f) << c.raw;
    }
    // The right trigger is still fully pulled from above, so the left one brings the axis from 1
    // to 0.
    d.pad(SDL_CONTROLLERAXISMOTION, 100, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    d.frame();
    EXPECT_EQ(d.input.getAxis("Vertical"), 0.0f);  // both triggers cancel out
    d.pad(SDL_CONTROLLERBUTTONUP, 100, SDL_CONTROLLER_BUTTON_A);
    d.frame();
    EXPECT_TRUE(d.input.getKeyUp(KeyCode::Return));
}

TEST(DesktopInput, ControllersPluggedInAndOutMidGame) {
    FakeControllers pads;  // outlives the input, which closes what is still open
    Desk d;
    d.desk.useGamepads(mapping(), &pads);
    d.pad(SDL_CONTROLLERDEVICEADDED, 0);
    d.pad(SDL_CONTROLLERDEVICEADDED, 1);  // a second one waits
    d.pad(SDL_CONTROLLERAXISMOTION, 100, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    d.pad(SDL_CONTROLLERBUTTONDOWN, 100, SDL_CONTROLLER_BUTTON_BACK);
    // Its right stick has to stay at 0 below, since events from an instance that is not driving
    // are dropped.
    d.pad(SDL_CONTROLLERAXISMOTION, 101, SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // not the driving one
    d.frame();
    EXPECT_NEAR(d.input.gamepad().leftStick.y, -1.0f, 1e-5f);
    EXPECT_EQ(d.input.gamepad().rightStick, glm::vec2(0.0f));
    EXPECT_TRUE(d.input.getKey(KeyCode::Escape));

    // Unplugged while held: its keys go up, its sticks recentre, the second one drives.
    d.pad(SDL_CONTROLLERDEVICEREMOVED, 100);
    d.frame();
    EXPECT_EQ(pads.opened, (std::set<int>{101}));
    // No button-up event was sent; the removal alone releases the key that the held Back button
    // was pressing.
    EXPECT_TRUE(d.input.getKeyUp(KeyCode::Escape));
    EXPECT_TRUE(d.input.gamepad().connected);
    EXPECT_EQ(d.input.gamepad().leftStick, glm::vec2(0.0f));
    // The same event counts now that 101 drives; before the hand-over it left the right stick at
    // 0.
    d.pad(SDL_CONTROLLERAXISMOTION, 101, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    d.frame();
    EXPECT_NEAR(d.input.gamepad().rightStick.x, 1.0f, 1e-5f);

    d.pad(SDL_CONTROLLERDEVICEREMOVED, 101);
    d.frame();
    EXPECT_FALSE(d.input.gamepad().connected);
    // Comparing the whole struct also catches a stick or button left behind by the removed
    // controller.
    EXPECT_EQ(d.input.gamepad(), eng::Gamepad{});
    EXPECT_TRUE(pads.opened.empty());

    // A device that does not open is no controller; a removal of an unknown one is ignored.
    pads.broken = 2;
    d.pad(SDL_CONTROLLERDEVICEADDED, 2);
    d.pad(SDL_CONTROLLERDEVICEREMOVED, 77);
    d.frame();
    EXPECT_FALSE(d.input.gamepad().connected);
}

TEST(GamepadMapping, TheShippedMappingLoadsAndFaultsNameTheEntry) {
    const frontend::GamepadMapping shipped = frontend::loadGamepadMapping("content/input/gamepad.json");
    EXPECT_EQ(shipped.buttons.at("back"), KeyCode::Escape);
    EXPECT_EQ(shipped.buttons.at("y"), KeyCode::F);   // indicator
    EXPECT_EQ(shipped.buttons.at("x"), KeyCode::H);   // headlights

    // A file may spell buttons in any case; the binding lands on SDL's own name.
    const frontend::GamepadMapping upper =
        frontend::parseGamepadMapping(nlohmann::json::parse(R"({"buttons": {"A": "Return", "DpUp": "B"}})"), "pad.json");
    // The dead zone is left out here, which the parser accepts.
    EXPECT_EQ(upper.buttons, (std::map<std::string, KeyCode>{{"a", KeyCode::Return}, {"dpup", KeyCode::B}}));

    // Each `error` is the start of the message after the file name. In the last case nlohmann's
    // JSON object sorts its keys, so 'A' is read before 'a' whatever the order in the text, and
    // the error is reported at buttons.a.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"buttons": {"z": "A"}})", "buttons: no controller button 'z'"},
        {R"({"buttons": {"a": "Enter"}})", "buttons.a: no key named \"Enter\""},
        {R"({"deadZone": 1.5})", "deadZone is a number from 0 to 0.95"},
        {R"({"deadzone": 0.1})", "unknown key 'deadzone'"},
        {R"({"buttons": {"a": "Return", "A": "H"}})", "buttons.a: button 'a' is bound twice (also as 'A')"},
    };
    for (const Case& c : cases) {
        try {
            frontend::parseGamepadMapping(nlohmann::json::parse(c.text), "pad.json");
            // Reached when the parser accepts bad text; without it such a case would pass
            // silently.
            ADD_FAILURE() << c.text << " parsed";
        } catch (const frontend::GamepadMappingError& e) {
            // Searching backwards from position 0 can match just at the start, so this tests for a
            // prefix and leaves the rest of the message free.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("pad.json: ") + c.error, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(frontend::loadGamepadMapping("content/input/missing.json"), frontend::GamepadMappingError);
}

// The arm keys push the sticks as the key axes are shaped (0.1 s frames: 0.3 a frame), into
// the frame's pad, which the joysticks follow and a recording keeps.
TEST(DesktopInput, ArmKeysPushTheJoysticksSticksLikeAControllers) {
    Desk d;
    // No controller source is set, so the pad seen below comes from the keys alone.
    d.desk.useKeyboard(keyboard());
    d.frame();
    EXPECT_FALSE(d.input.gamepad().connected);  // keys at rest: no pad

    d.key(SDL_KEYDOWN, SDLK_i);     // primary up
    d.key(SDL_KEYDOWN, SDLK_KP_4);  // secondary left
    d.frame();
    EXPECT_TRUE(d.input.gamepad().connected);
    EXPECT_NEAR(d.input.gamepad().leftStick.y, 0.3f, 1e-5f);
    EXPECT_NEAR(d.input.gamepad().rightStick.x, -0.3f, 1e-5f);
    EXPECT_TRUE(d.input.getKeyDown(KeyCode::I));  // still a key to scripts
    for (int i = 0; i < 5; ++i) d.frame();
    EXPECT_EQ(d.input.gamepad().leftStick, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(d.input.gamepad().rightStick, glm::vec2(-1.0f, 0.0f));
    EXPECT_EQ(d.input.getAxis("Vertical"), 0.0f);  // not the arrows' axes

    // Both changes fall within one frame: the left stick goes from 1 through 0 to -0.3, while the
    // released right stick falls from -1 to -0.7.
    d.key(SDL_KEYUP, SDLK_i);
    d.key(SDL_KEYDOWN, SDLK_k);  // a reversal snaps through 0
    d.key(SDL_KEYUP, SDLK_KP_4);
    d.frame();
    EXPECT_NEAR(d.input.gamepad().leftStick.y, -0.3f, 1e-5f);
    EXPECT_NEAR(d.input.gamepad().rightStick.x, -0.7f, 1e-5f);  // falling back
    d.key(SDL_KEYUP, SDLK_k);
    // The right stick needs three frames, -0.7 to -0.4 to -0.1 to 0, and the fourth leaves room
    // for rounding. The sticks have to reach exactly 0 to equal a default pad, which is also a
    // disconnected one.
    for (int i = 0; i < 4; ++i) d.frame();
    EXPECT_EQ(d.input.gamepad(), eng::Gamepad{});  // all at rest: the joysticks let go
}

TEST(DesktopInput, ArmKeysAddToAControllersSticks) {
    FakeControllers pads;
    Desk d;
    d.desk.useGamepads(mapping(), &pads);
    d.desk.useKeyboard(keyboard());
    d.pad(SDL_CONTROLLERDEVICEADDED, 0);
    d.pad(SDL_CONTROLLERAXISMOTION, 100, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    d.pad(SDL_CONTROLLERBUTTONDOWN, 100, SDL_CONTROLLER_BUTTON_A);
    d.key(SDL_KEYDOWN, SDLK_KP_6);
    d.key(SDL_KEYDOWN, SDLK_j);
    d.frame();
    const eng::Gamepad& pad = d.input.gamepad();
    // The controller's 1.0 and the key's 0.3 add up to 1.3, which is cut to 1.
    EXPECT_EQ(pad.rightStick.x, 1.0f);  // full and more: clamped
    EXPECT_NEAR(pad.leftStick.x, -0.3f, 1e-5f);
    // Arm keys move sticks but are not listed as pad buttons.
    EXPECT_EQ(pad.buttons, (std::set<std::string>{"a"}));
    d.key(SDL_KEYUP, SDLK_KP_6);
    d.key(SDL_KEYUP, SDLK_j);
    d.pad(SDL_CONTROLLERDEVICEREMOVED, 100);
    // The key offsets of 0.3 fall to 0 in about one frame, with a second to absorb rounding. With
    // the controller gone too, nothing is left to keep the pad connected.
    for (int i = 0; i < 2; ++i) d.frame();
    EXPECT_EQ(d.input.gamepad(), eng::Gamepad{});
}

TEST(KeyboardMapping, TheShippedMappingLoadsAndFaultsNameTheEntry) {
    using frontend::KeyPair;
    const frontend::KeyboardMapping shipped = keyboard();
    // The axes are indexed in the order x, y, x1, y1: left stick first, then right. Each pair
    // holds the negative key, then the positive one.
    EXPECT_EQ(shipped.axes[0], (KeyPair{KeyCode::J, KeyCode::L}));
    EXPECT_EQ(shipped.axes[1], (KeyPair{KeyCode::K, KeyCode::I}));
    EXPECT_EQ(shipped.axes[2], (KeyPair{KeyCode::Keypad4, KeyCode::Keypad6}));
    EXPECT_EQ(shipped.axes[3], (KeyPair{KeyCode::Keypad2, KeyCode::Keypad8}));
    const frontend::KeyboardMapping half =
        frontend::parseKeyboardMapping(nlohmann::json::parse(R"({"axes": {"y1": {"positive": "O"}}})"), "keys.json");
    // An axis may bind one direction alone; the other side stays None, and axes not mentioned keep
    // an empty pair.
    EXPECT_EQ(half.axes[3], (KeyPair{KeyCode::None, KeyCode::O}));
    EXPECT_EQ(half.axes[0], KeyPair{});

    // "None" is refused as a key name even though KeyCode::None exists, because it stands for an
    // unbound side. The last two cases show that a key may be bound once across the whole mapping,
    // not just once per axis.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"([])", "the mapping is a JSON object"},
        {R"({"sticks": {}})", "unknown key 'sticks' (it takes axes)"},
        {R"({"axes": ["x"]})", "axes is an object of axis names"},
        {R"({"axes": {"x2": {"positive": "O"}}})", "axes: no axis 'x2' (the axes are x, y, x1, y1)"},
        {R"({"axes": {"x": "J"}})", "axes.x is an object of negative and positive keys, not \"J\""},
        {R"({"axes": {"y": {"up": "I"}}})", "axes.y: unknown key 'up' (it takes negative, positive)"},
        {R"({"axes": {"x": {"negative": "Numpad4"}}})", "axes.x.negative: no key named \"Numpad4\""},
        {R"({"axes": {"x": {"negative": 106}}})", "axes.x.negative: no key named 106"},
        {R"({"axes": {"x": {"negative": "None"}}})", "axes.x.negative: no key named \"None\""},
        {R"({"axes": {"x": {"negative": "J", "positive": "J"}}})", "axes.x.positive: key 'J' is bound twice (also as axes.x.negative)"},
        {R"({"axes": {"x": {"negative": "J"}, "y1": {"positive": "J"}}})",
         "axes.y1.positive: key 'J' is bound twice (also as axes.x.negative)"},
    };
    for (const Case& c : cases) {
        try {
            frontend::parseKeyboardMapping(nlohmann::json::parse(c.text), "keys.json");
            ADD_FAILURE() << c.text << " parsed";
        } catch (const frontend::KeyboardMappingError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("keys.json: ") + c.error, 0), 0u) << e.what();
        }
    }
    // A file that cannot be read raises the same error type as bad content, so a caller needs one
    // handler for both.
    EXPECT_THROW(frontend::loadKeyboardMapping("content/input/missing.json"), frontend::KeyboardMappingError);
}

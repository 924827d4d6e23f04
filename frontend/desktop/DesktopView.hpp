// Everything the player sees and hears of one runtime: the window, the 3D view, the HUD and
// the sound, plus the mouse, touches, keyboard and controllers going into the runtime's
// input. The game loop calls pollEvents() and beforeFrame() before each Runtime::frame and
// draw() after it, which mixes that frame's sound (once, however often it draws the frame).
// draw() only reads the engine's data (it drains the audio one-shot queue, which exists for this); HUD buttons are pressed by the engine's touch layer, from the input.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "frontend/audio/AudioOutput.hpp"
#include "frontend/view/SoundSwitches.hpp"
#include "frontend/sdl/DesktopInput.hpp"
#include "frontend/ui/Hud.hpp"
#include "frontend/ui/Explorer.hpp"
#include "frontend/view/ControllerSource.hpp"
#include "frontend/gl/Renderer.hpp"
#include "frontend/view/TerrainMeshes.hpp"
#include "frontend/view/TrailRecorder.hpp"
#include "frontend/sdl/Window.hpp"

namespace eng {
class Runtime;
class Button;
}  // namespace eng

namespace frontend {

struct FrameTimes {
    double renderSeconds = 0.0;   // gathering the scene and issuing GL commands, HUD, sound
    double presentSeconds = 0.0;  // the buffer swap (waits for the GPU and vsync)
    int drawCalls = 0;
    int culled = 0;                // instances the 3D view's passes left out by their frustums
    std::vector<PassTime> passes;  // the 3D view's passes (timed when the renderer times them)
};

class DesktopView {
public:
    // `root`: the project root the catalogue's file paths start from. `audioOut`, when given,
    // takes the mix instead of a device (a WAV file; FrontendError when it cannot be written).
    DesktopView(const WindowOptions& window, std::filesystem::path root, bool mute, const std::filesystem::path& audioOut = {});
    ~DesktopView();

    Window& window() { return *window_; }
    Hud& hud() { return *hud_; }
    Renderer& renderer() { return *renderer_; }
    AudioOutput& audio() { return *audio_; }
    bool muted() const { return mute_; }

    // Makes every clip and sprite of the content's asset catalogue (content/assets.json, read
    // from the project root) for the output. Throws ClipCatalogError naming the file and clip.
    void loadContent(const std::filesystem::path& catalogue);

    // SDL events. With `interactive`, mouse, touches, keys and controllers go into its input;
    // without (a replay), only the window's own keys count. False once the player
    // closed the window.
    bool pollEvents(eng::Runtime* interactive);
    // Game loop, after pollEvents and before Runtime::frame(dt): the key axes and the pad.
    void beforeFrame(eng::Runtime& runtime, float dt);
    // Hot-plugged game controllers, buttons mapped by that file (content/input/gamepad.json).
    // Throws GamepadMappingError naming the file and the entry.
    void useGamepads(const std::filesystem::path& mappingFile);
    DesktopInput& input() { return input_; }
    // The explorer from now on: F1 opens and closes it; its clipboard is the desktop's.
    // Without this call none is made, and F1 is an ordinary key.
    Explorer& useExplorer();
    Explorer* explorer() { return explorer_.get(); }
    // No explorer again, as if none was ever made (the frame bench measures both in one run).
    void dropExplorer() { explorer_.reset(); }
    // The runtime's scene into the window; `screenshot`, when given, is written before the
    // frame is presented.
    FrameTimes draw(eng::Runtime& runtime, const std::filesystem::path& screenshot = {});
    // A card with a message, presented at once (while a scene loads).
    void drawCard(const std::string& title, const std::vector<std::string>& lines);
    // A new runtime follows: forget its predecessor's trails and voices.
    void newRuntime();

    // Called during draw() to put cards over the HUD (the shown ad, for one).
    std::function<void(Hud&)> overlay;
    // While this says a card covers the game, left clicks go to onCardClick (pixels from the
    // bottom-left corner) instead of the game.
    std::function<bool()> cardShown;
    std::function<void(glm::vec2 pixel)> onCardClick;
    // The game's sound switches and arm stick channels, read from the runtime's store each
    // frame; none: sound always on, pumps at rest.
    SoundKeys soundKeys;
    // Waits for the GL work before the render time is taken, so that time holds the drawing
    // and the present time only the swap (the frame bench); off in play, where it would stall.
    bool finishBeforePresent = false;

private:
    bool explorerTakes(const SDL_Event& e, glm::vec2 toPixels);

    std::filesystem::path root_;
    bool mute_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Hud> hud_;
    std::unique_ptr<Explorer> explorer_;  // needs the HUD's ImGui context
    std::unique_ptr<AudioOutput> audio_;
    std::int64_t soundFrame_ = -1;  // the runtime frame last mixed: one mix per game frame
    TrailRecorder trails_;
    TerrainMeshes terrain_;
    std::unique_ptr<ControllerSource> controllers_;  // outlives input_, which closes its pads
    DesktopInput input_;
};

}  // namespace frontend

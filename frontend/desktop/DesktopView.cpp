// The window's frame: events in, 3D view, HUD and sound out (see the header).
#include "frontend/desktop/DesktopView.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/store/PrefsStore.hpp"
#include "frontend/view/ClipCatalog.hpp"
#include "frontend/gl/Screenshot.hpp"
#include "frontend/view/SoundFrame.hpp"
#include "frontend/view/SoundSwitches.hpp"
#include "frontend/sdl/UiEvents.hpp"

namespace frontend {
namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The ears sit on the camera that draws last among the perspective ones (HUD cameras are
// orthographic), or on the last camera of all.
Listener listenerOf(const SceneDraw& scene) {
    // With no cameras the default Listener is returned.
    Listener l;
    const CameraView* best = nullptr;
    // A perspective camera replaces whatever was chosen before it, while an orthographic one only
    // fills an empty slot. For orthographic A, perspective B, perspective C, orthographic D, the
    // choice goes A, B, C and stays at C.
    for (const CameraView& c : scene.cameras)
        if (!c.orthographic || !best) best = &c;
    if (best) {
        l.position = best->position;
        l.forward = best->forward;
        l.up = best->up;
    }
    return l;
}

}  // namespace

// The window comes first because the renderer and the HUD need its GL context. A WAV path wins
// over mute: AudioOutput looks at the path before the device flag, so a muted run still writes its
// file.
DesktopView::DesktopView(const WindowOptions& window, std::filesystem::path root, bool mute, const std::filesystem::path& audioOut)
    : root_(std::move(root)), mute_(mute) {
    window_ = std::make_unique<Window>(window);
    renderer_ = std::make_unique<Renderer>();
    hud_ = std::make_unique<Hud>(root_);
    audio_ = std::make_unique<AudioOutput>(AudioOptions{!mute, audioOut});
}

DesktopView::~DesktopView() {
    // GL objects go while the context lives; the window goes last.
    audio_.reset();
    // The explorer was built on a reference to the HUD, so it goes before it.
    explorer_.reset();
    hud_.reset();
    renderer_.reset();
    window_.reset();
}

// One catalogue feeds both the HUD's sprites and the mixer's clips. The sprites are added first,
// so they are already in place if a clip fails to decode and addClips throws.
void DesktopView::loadContent(const std::filesystem::path& catalogue) {
    const ContentCatalog content = loadContentCatalog(catalogue, root_);
    for (const SpriteRecipe& sprite : content.sprites) hud_->sprites().add(sprite);
    audio_->addClips(content, root_);
}

// Drops what was built up from the previous runtime: trails, models and sounding voices.
void DesktopView::newRuntime() {
    trails_.clear();
    renderer_->releaseModels();
    audio_->stopAll();
    // Matches no real frame count, so the new runtime's first draw is mixed even if its count
    // equals the last one seen.
    soundFrame_ = -1;
}

void DesktopView::useGamepads(const std::filesystem::path& mappingFile) {
    GamepadMapping mapping = loadGamepadMapping(mappingFile);
    controllers_ = std::make_unique<SdlControllerSource>();
    // The input gets a bare pointer; controllers_ keeps the ownership and has to live as long as
    // the input uses it.
    input_.useGamepads(std::move(mapping), controllers_.get());
}

// Built on the first call; later calls return the same one. Until then explorer_ is null and every
// event passes it by.
Explorer& DesktopView::useExplorer() {
    if (!explorer_) {
        explorer_ = std::make_unique<Explorer>(*hud_);
        explorer_->copyText = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
        explorer_->pasteText = [] {
            // SDL hands over its own allocation, which is copied into the string and then given
            // back with SDL_free.
            char* text = SDL_GetClipboardText();
            std::string pasted = text ? text : "";
            SDL_free(text);
            return pasted;
        };
    }
    return *explorer_;
}

// While the explorer shows, the mouse over its panels and the keys a text field takes are
// its, not the game's; F1 is always its own. True when the event went to the explorer.
bool DesktopView::explorerTakes(const SDL_Event& e, glm::vec2 toPixels) {
    if (!explorer_) return false;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
        // Holding F1 sends repeated key-downs; they are swallowed without toggling, so one press
        // toggles once.
        if (!e.key.repeat) explorer_->toggle();
        return true;
    }
    // The release is swallowed even when the press has just closed the panels, so the game sees
    // neither half of F1.
    if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_F1) return true;
    if (!explorer_->open()) return false;
    switch (uiEventKind(e)) {
        case UiEventKind::Mouse: {
            // Has to run before takesMouse, since the position tested there is read back from the
            // input this call fills. The panels' input is therefore updated even when the event
            // then goes on to the game.
            readUiEvent(e, explorer_->input(), toPixels);
            const glm::vec2 at = explorer_->input().mouse;
            const MouseEvent kind = e.type == SDL_MOUSEBUTTONDOWN ? MouseEvent::Down
                                    : e.type == SDL_MOUSEBUTTONUP ? MouseEvent::Up
                                    : e.type == SDL_MOUSEWHEEL    ? MouseEvent::Wheel
                                                                  : MouseEvent::Move;
            return explorer_->takesMouse(kind, at);
        }
        case UiEventKind::Keyboard:
            if (e.type == SDL_TEXTINPUT) {
                readUiEvent(e, explorer_->input(), toPixels);
                return true;  // the game reads keys, never text
            }
            readUiEvent(e, explorer_->input(), toPixels);
            return explorer_->takesKey(e.type == SDL_KEYDOWN, e.key.keysym.sym);
        case UiEventKind::Other: return false;
    }
    return false;
}

void DesktopView::beforeFrame(eng::Runtime& runtime, float dt) { input_.beforeFrame(runtime.input(), dt); }

// --- input ----------------------------------------------------------------------------------
bool DesktopView::pollEvents(eng::Runtime* interactive) {
    glm::ivec2 windowSize;
    SDL_GetWindowSize(window_->handle(), &windowSize.x, &windowSize.y);
    const glm::ivec2 drawable = window_->drawableSize();
    if (interactive) {
        interactive->screen().width = drawable.x;
        interactive->screen().height = drawable.y;
    }
    bool open = true;
    // Window coordinates to pixels: an 800x600 window with a 1600x1200 drawable gives (2, 2). The
    // lower bound of 1 avoids dividing by zero.
    const glm::vec2 toPixels = glm::vec2(drawable) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (interactive && explorerTakes(e, toPixels)) continue;
        // Without an interactive runtime the queue is still drained, but only closing the window
        // and F11 have an effect.
        if (!interactive) {
            if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_->toggleFullscreen();
            continue;
        }
        const bool mouseEvent = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
        // While a card shows, clicks and motion stop here and only the left button's release is
        // reported. Keys and the wheel still reach the game.
        if (mouseEvent && cardShown && cardShown()) {
            // The point is in drawable pixels with y up. With a window 600 high and a drawable
            // 1200 high, y = 100 becomes 1200 - 100 * 1200 / 600 = 1000.
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && onCardClick)
                onCardClick({static_cast<float>(e.button.x * drawable.x / std::max(windowSize.x, 1)),
                             static_cast<float>(drawable.y - e.button.y * drawable.y / std::max(windowSize.y, 1))});
            continue;
        }
        // HUD buttons are the engine's touch layer's: the mouse is finger 0 like any touch.
        const WindowAction action = input_.handle(e, interactive->input(), windowSize, drawable);
        // Resized needs no branch, because both sizes are read afresh on every call.
        if (action == WindowAction::Quit) open = false;
        if (action == WindowAction::ToggleFullscreen) window_->toggleFullscreen();
    }
    if (interactive) {
        // Scripts may lock or hide the cursor.
        SDL_SetRelativeMouseMode(interactive->input().cursorLocked() ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(interactive->input().cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    }
    return open;
}

// --- output ---------------------------------------------------------------------------------
FrameTimes DesktopView::draw(eng::Runtime& runtime, const std::filesystem::path& screenshot) {
    FrameTimes times;
    const auto start = Clock::now();
    const glm::ivec2 size = window_->drawableSize();
    eng::Scene* scene = runtime.hasScene() ? &runtime.scene() : nullptr;
    // Null while the explorer is closed, which skips prepare below and leaves the panels out of
    // the HUD's draw.
    Explorer* panels = explorer_ && explorer_->open() ? explorer_.get() : nullptr;
    SceneDraw gathered;
    Listener ears;
    if (scene) {
        gathered = collectSceneDraw(*scene, size, runtime.time().time());
        ears = listenerOf(gathered);
        // Trails and terrain are brought up to date before the renderer reads them; gathered only
        // points at terrain_.
        trails_.update(*scene, runtime.time().time());
        terrain_.update(*scene);
        gathered.terrain = &terrain_;
        const RenderStats stats = renderer_->draw(gathered, trails_.trails(), runtime.time().time(), size);
        times.drawCalls += stats.drawCalls;
        times.culled = stats.culled;
        times.passes = stats.passes;
    } else {
        renderer_->clear(size);
    }
    // The frame's sound is as long as the frame: kMixRate x its time, from the game's clock.
    if (runtime.time().frameCount() != soundFrame_) {
        soundFrame_ = runtime.time().frameCount();
        audio_->update(collectSoundFrame(scene, ears, &runtime.prefs(), soundKeys),
                       SoundSwitches::fromPrefs(runtime.prefs(), soundKeys, mute_), runtime.time().unscaledDeltaTime());
    }
    if (overlay) overlay(*hud_);
    if (panels) {
        // A negative index means there is no main camera, and the panels are then given null.
        const bool hasMain = gathered.mainCamera >= 0;
        panels->prepare(runtime, hasMain ? &gathered.cameras[static_cast<std::size_t>(gathered.mainCamera)] : nullptr, size);
    }
    times.drawCalls += hud_->draw(scene, size, panels).drawCalls;
    // Taken after the HUD, so it is in the picture, and before present, after which the back
    // buffer's contents are no longer defined.
    if (!screenshot.empty()) writeScreenshot(screenshot, size);
    // Waits for the GPU, so its work counts in renderSeconds rather than spilling into the present
    // time.
    if (finishBeforePresent) glFinish();
    times.renderSeconds = secondsSince(start);
    const auto presentStart = Clock::now();
    window_->present();
    times.presentSeconds = secondsSince(presentStart);
    return times;
}

// Draws and presents a whole frame without a runtime: the null scene leaves just the card over the
// cleared window.
void DesktopView::drawCard(const std::string& title, const std::vector<std::string>& lines) {
    const glm::ivec2 size = window_->drawableSize();
    renderer_->clear(size);
    hud_->showCard(title, lines);
    hud_->draw(nullptr, size);
    window_->present();
}

}  // namespace frontend

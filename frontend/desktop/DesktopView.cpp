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
#include "frontend/view/SoundSwitches.hpp"

namespace frontend {
namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The ears sit on the camera that draws last among the perspective ones (HUD cameras are
// orthographic), or on the last camera of all.
Listener listenerOf(const SceneDraw& scene) {
    Listener l;
    const CameraView* best = nullptr;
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

DesktopView::DesktopView(const WindowOptions& window, std::filesystem::path root, bool mute)
    : root_(std::move(root)), mute_(mute) {
    window_ = std::make_unique<Window>(window);
    renderer_ = std::make_unique<Renderer>();
    hud_ = std::make_unique<Hud>(root_);
    audio_ = std::make_unique<AudioOutput>(!mute);
}

DesktopView::~DesktopView() {
    // GL objects go while the context lives; the window goes last.
    audio_.reset();
    hud_.reset();
    renderer_.reset();
    window_.reset();
}

void DesktopView::loadContent(const std::filesystem::path& catalogue) {
    const ContentCatalog content = loadContentCatalog(catalogue, root_);
    for (const SpriteRecipe& sprite : content.sprites) hud_->sprites().add(sprite);
    for (const ClipRecipe& clip : content.clips) audio_->addClip(clip.name, makeClip(clip, root_), clip.music);
}

void DesktopView::newRuntime() {
    trails_.clear();
    renderer_->releaseModels();
    audio_->stopAll();
}

void DesktopView::useGamepads(const std::filesystem::path& mappingFile) {
    GamepadMapping mapping = loadGamepadMapping(mappingFile);
    controllers_ = std::make_unique<SdlControllerSource>();
    input_.useGamepads(std::move(mapping), controllers_.get());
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
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!interactive) {
            if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_->toggleFullscreen();
            continue;
        }
        const bool mouseEvent = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
        if (mouseEvent && cardShown && cardShown()) {
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && onCardClick)
                onCardClick({static_cast<float>(e.button.x * drawable.x / std::max(windowSize.x, 1)),
                             static_cast<float>(drawable.y - e.button.y * drawable.y / std::max(windowSize.y, 1))});
            continue;
        }
        // HUD buttons are the engine's touch layer's: the mouse is finger 0 like any touch.
        const WindowAction action = input_.handle(e, interactive->input(), windowSize, drawable);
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
    if (scene) {
        const SceneDraw gathered = collectSceneDraw(*scene, size, runtime.time().time());
        trails_.update(*scene, runtime.time().time());
        const RenderStats stats = renderer_->draw(gathered, trails_.trails(), runtime.time().time(), size);
        times.drawCalls += stats.drawCalls;
        times.culled = stats.culled;
        times.passes = stats.passes;
        audio_->update(scene, listenerOf(gathered), SoundSwitches::fromPrefs(runtime.prefs(), soundKeys, mute_));
    } else {
        renderer_->clear(size);
        audio_->update(nullptr, Listener{}, SoundSwitches{});
    }
    if (overlay) overlay(*hud_);
    times.drawCalls += hud_->draw(scene, size).drawCalls;
    if (!screenshot.empty()) writeScreenshot(screenshot, size);
    if (finishBeforePresent) glFinish();
    times.renderSeconds = secondsSince(start);
    const auto presentStart = Clock::now();
    window_->present();
    times.presentSeconds = secondsSince(presentStart);
    return times;
}

void DesktopView::drawCard(const std::string& title, const std::vector<std::string>& lines) {
    const glm::ivec2 size = window_->drawableSize();
    renderer_->clear(size);
    hud_->showCard(title, lines);
    hud_->draw(nullptr, size);
    window_->present();
}

}  // namespace frontend

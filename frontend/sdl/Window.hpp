// The game's window: an SDL2 window with an OpenGL 3.3 core context (functions through
// libepoxy), vsync, resizable, F11 for fullscreen. Only frontend/ and app/ see SDL.
#pragma once

#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace frontend {

struct WindowOptions {
    std::string title = "Construction Simulator";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    // Throws FrontendError naming what failed (no display, no OpenGL 3.3 core context).
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels (what the renderer, the HUD and the screen see).
    glm::ivec2 drawableSize() const;
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    void present();
    SDL_Window* handle() const { return window_; }
    // Samples per pixel of the window's framebuffer: 4 where the display offered it, else 0.
    int samples() const { return samples_; }

private:
    int samples_ = 0;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace frontend

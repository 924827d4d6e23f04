// A camera: projection settings the front end draws with, and the screen <-> world
// conversions scripts need (the touch joysticks work in an orthographic HUD camera's plane).
// Screen points are pixels from the bottom-left corner; z is the distance in world units in
// front of the camera along its forward axis. The camera's scale plays no part.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class Reflector;

// What a camera does to what is already on screen before it draws: fill with the sky, fill with a
// plain colour (this renderer's sky is a plain colour too), forget only the depth, or nothing.
enum class CameraClear { Sky, Color, Depth, None };

class Camera : public Behaviour {
public:
    static constexpr const char* TypeName = "Camera";
    bool orthographic = false;
    float size = 5.0f;   // orthographic: half the view height in world units
    float fov = 60.0f;   // perspective: vertical field of view in degrees
    float depth = 0.0f;  // draw order: higher draws later, on top
    CameraClear clear = CameraClear::Sky;

    // The matrices the front end draws with and the view probes measure with (left-handed,
    // depth -1 .. 1 between kNear and kFar).
    static constexpr float kNear = 0.3f;
    static constexpr float kFar = 1000.0f;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    static glm::mat4 viewMatrix(glm::vec3 position, glm::vec3 forward, glm::vec3 up);
    static glm::mat4 projectionMatrix(bool orthographic, float size, float fovDegrees, float aspect);

    // Width / height: the screen's unless set here.
    float aspect() const;
    void setAspect(float aspect) { aspectOverride_ = aspect; }
    void resetAspect() { aspectOverride_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    // A point behind a perspective camera (z <= 0) has no pixel; x and y are then 0.
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;

    static void reflect(Reflector& r);

private:
    // Half the view's height in world units at distance z in front of the camera.
    float halfHeightAt(float z) const;
    std::optional<float> aspectOverride_;
};

}  // namespace eng

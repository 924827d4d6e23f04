// What one frame of the 3D view draws, gathered from the engine's data without touching it:
// the cameras of the engine's camera plan (eng::CameraPlan) in its order with their viewports,
// the sun and the point/spot lights, and the shown mesh renderers grouped into batches of one
// shape or one model mesh and one material (one instanced draw call each, per primitive of a
// model mesh): a renderer naming a node puts that node's mesh at its object, one naming a
// whole model puts each of its nodes' meshes where the model places them. Each instance
// carries a sphere around it, for the renderer's frustum culling. A camera the plan shows in an object's
// rectangle (the minimap's map camera) draws into that widget's rectangle on the HUD. The
// shown Fog sets the distance fog; shown particle effects put their particles around the main
// camera (the weather the player drives through; the map and HUD cameras see none).
// Pure CPU work, so the renderer's choices are tested without a GL context.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"

namespace eng {
class Scene;
struct Material;
struct Model;
}  // namespace eng

namespace frontend {

class TerrainMeshes;

// Lit shapes look like this before any camera: colours are linear 0..1.
struct MeshInstance {
    glm::mat4 model{1.0f};  // object transform x the shape's own size (x the node's place in its model)
    glm::vec4 color{1.0f};  // renderer colour x material colour
    glm::vec4 sphere{0.0f, 0.0f, 0.0f, 0.0f};  // world centre and radius around what it draws
};

struct MeshBatch {
    eng::MeshShape shape = eng::MeshShape::Box;  // when model is nullptr
    const eng::Model* model = nullptr;           // else this mesh of it, each primitive its own material
    int mesh = -1;
    const eng::Material* material = nullptr;  // nullptr: none named
    glm::vec3 emission{0.0f};                 // added unlit when the material has "_EMISSION"
    bool detail = false;                      // the material has "_DETAIL": a ground pattern
    bool transparent = false;                 // some instance has alpha below 1
    std::vector<MeshInstance> instances;
};

struct CameraView {
    const eng::Camera* camera = nullptr;
    // Where it draws, GL pixels from the bottom-left: the whole window, or the HUD rectangle of
    // the widget that shows it (a minimap's map camera).
    glm::ivec4 viewport{0, 0, 0, 0};
    // An orthographic camera with meshes below its own object (the joysticks' HUD camera)
    // draws only those, over what is there, as a UI camera that sees only its own layer.
    bool overlay = false;
    std::vector<MeshBatch> ownBatches;
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    bool orthographic = false;
    float size = 5.0f;
    float fovDegrees = 60.0f;
    float depth = 0.0f;
    eng::CameraClear clear = eng::CameraClear::Sky;

    glm::mat4 view() const { return eng::Camera::viewMatrix(position, forward, up); }
    glm::mat4 projection(float aspect) const { return eng::Camera::projectionMatrix(orthographic, size, fovDegrees, aspect); }
};

struct LightView {
    eng::LightKind kind = eng::LightKind::Point;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where it shines (spot, sun)
    glm::vec3 color{1.0f};                   // colour x intensity
    float range = 10.0f;
};

// The distance fog: the world fades into `color` (also the sky) as eng::Fog::amount says.
struct FogSettings {
    glm::vec3 color{0.62f, 0.75f, 0.88f};
    float density = 0.0035f;
};

// One particle effect's particles this frame, world positions.
struct ParticleBatch {
    eng::ParticleKind kind = eng::ParticleKind::Snow;
    glm::vec4 color{1.0f};
    float size = 0.1f;
    std::vector<glm::vec3> positions;
};

struct SceneDraw {
    std::vector<CameraView> cameras;  // draw order: lowest depth first, ties in scene order
    int mainCamera = -1;              // the last full-window view of the world, -1 for none
    LightView sun;                    // the first shown directional light, or a default sun
    bool sceneHasSun = false;
    std::vector<LightView> lights;    // point and spot lights, scene order
    std::vector<MeshBatch> batches;   // opaque batches first, then the see-through ones
    std::optional<FogSettings> fog;   // the last shown Fog in scene order (a level's own)
    std::vector<ParticleBatch> particles;  // around the main camera, which must be a perspective one
    int meshCount = 0;
    // The shown terrains' tiles, kept across frames by their owner (the desktop view); none
    // when null.
    const TerrainMeshes* terrain = nullptr;
};

// The sun a scene without a directional light gets, so a bare scene is still readable.
LightView defaultSun();

// Up to this many point/spot lights reach the shader; the rest are left out (scene order).
constexpr std::size_t kMaxLights = 8;

// `window`: the drawable size in pixels, for the viewports; `time`: the game's time in
// seconds, which places the particles.
SceneDraw collectSceneDraw(eng::Scene& scene, glm::ivec2 window, double time = 0.0);

// The unit shape scaled to a renderer's size: box edges, sphere/cylinder/capsule diameters
// (x, z) and height (y), plane extent in x and z.
glm::mat4 shapeScale(eng::MeshShape shape, glm::vec3 size);

// A sphere around `bounds` carried by `transform`: xyz centre, w radius.
glm::vec4 boundingSphere(const glm::mat4& transform, const eng::ModelBounds& bounds);

}  // namespace frontend

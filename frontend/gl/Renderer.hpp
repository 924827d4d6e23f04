// The OpenGL 3.3 renderer of the 3D view: one shadow map from the sun, then each camera of the
// plan in order into its viewport, clearing what its `clear` says (an overlay at most depth), each
// batch of SceneDraw in one instanced draw call (one per primitive of a model mesh) of the
// instances inside the pass's frustum, lit by the sun and up to kMaxLights point and spot lights
// through glTF's metallic-roughness materials (LitPrograms), glowing by its material's
// emission, fogged by distance (the scene's own fog, else `fog`), the sky behind; in the main
// view the weather's particles, then trail ribbons, blended. Models are uploaded once (ModelMeshes). It
// reads what SceneDraw and TrailRecorder gathered and writes nothing back.
// Needs a current OpenGL 3.3 core context (Window makes one).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "frontend/gl/GlProgram.hpp"
#include "frontend/gl/LitPrograms.hpp"
#include "frontend/gl/ModelMeshes.hpp"
#include "frontend/view/SceneDraw.hpp"
#include "frontend/view/TrailRecorder.hpp"

namespace frontend {

struct Frustum;

// What a pass of the frame draws: the sun's shadow map, a view of the world over the whole
// window, a camera in a HUD rectangle (the minimap), or an overlay camera's own meshes.
enum class PassKind { Shadow, Main, Rectangle, Overlay };

struct PassTime {
    PassKind kind = PassKind::Main;
    double seconds = 0.0;  // 0 unless Renderer::timePasses
};

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int culled = 0;  // instances left out of a pass by its frustum
    std::vector<PassTime> passes;  // in drawing order
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the bound framebuffer, `viewport` pixels wide and high.
    RenderStats draw(const SceneDraw& scene, const std::vector<const Trail*>& trails, double now, glm::ivec2 viewport);
    // The sky alone: no scene, or a scene without cameras.
    void clear(glm::ivec2 viewport);

    // Waits for the GL work around each pass so each pass's time is its whole cost (the frame
    // bench); off in play, where it would stall.
    bool timePasses = false;

    // The frame bench's floor: the same batches, culled alike, in one flat colour, with no shadow
    // map or sky (the weather and the trails draw as ever: they are the same geometry).
    bool flatFloor = false;

    // Forgets the models' GPU copies (a new runtime reads its models again).
    void releaseModels() { models_.release(); }
    // The GPU memory of the models' buffers and textures.
    std::size_t modelBytes() const { return models_.gpuBytes(); }

    FogSettings fog;  // where the scene has no Fog of its own
    glm::vec3 ambient{0.32f, 0.34f, 0.38f};
    static constexpr int kShadowSize = 1024;

private:
    struct ShapeMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Run {
        std::size_t first = 0, count = 0;
    };
    void uploadInstances(const std::vector<MeshBatch>& list, const Frustum* cull, bool casters, RenderStats& stats);
    void bindInstances(std::size_t firstInstance);
    template <class PerPrimitive>
    void drawRun(const MeshBatch& b, const Run& run, RenderStats& stats, PerPrimitive&& perPrimitive);
    void setFrameUniforms(GlProgram& p, const SceneDraw& scene, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                          const CameraView& cam, const FogSettings& fog);
    void setLights(GlProgram& p, const SceneDraw& scene, const std::vector<std::size_t>& which);
    void drawSky(const CameraView& cam, float aspect, const FogSettings& fog, RenderStats& stats);
    glm::mat4 sunViewProjection(const SceneDraw& scene, float aspect) const;
    void drawShadows(const SceneDraw& scene, const glm::mat4& lightViewProj, RenderStats& stats);
    void drawCamera(const SceneDraw& scene, const CameraView& cam, const glm::mat4& lightViewProj, float aspect,
                    const FogSettings& fog, RenderStats& stats);
    void drawParticles(const std::vector<ParticleBatch>& particles, const CameraView& cam, float aspect, const FogSettings& fog,
                       RenderStats& stats);
    void clearTo(glm::ivec2 viewport, glm::vec3 sky);
    void drawTrails(const std::vector<const Trail*>& trails, double now, const CameraView& cam, float aspect,
                    RenderStats& stats);

    // The terrain's tiles on the GPU, by (terrain, tile); uploaded when a tile changed.
    struct TerrainTileGl {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec3 lo{0.0f}, hi{0.0f};  // the tile's bounds, for culling
        bool seen = false;
    };
    void syncTerrain(const SceneDraw& scene);
    void drawTerrain(const SceneDraw& scene, const glm::mat4& viewProj, RenderStats& stats);
    std::map<std::pair<std::uint64_t, std::size_t>, TerrainTileGl> terrainTiles_;

    LitPrograms programs_;
    ModelMeshes models_;
    std::unique_ptr<GlProgram> ribbon_, particle_;
    std::array<ShapeMesh, 5> shapes_{};
    GLuint instanceVbo_ = 0;
    std::vector<float> instanceData_;
    std::vector<Run> runs_;  // the pass being drawn: each batch's instances that it keeps
    GLuint skyVao_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    GLuint ribbonVao_ = 0, ribbonVbo_ = 0;
    GLuint particleVao_ = 0, particleQuadVbo_ = 0, particleVbo_ = 0;
};

}  // namespace frontend
